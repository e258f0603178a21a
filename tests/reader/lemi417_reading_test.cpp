#include <gtest/gtest.h>

#include <optional>

#include "lemi417/record.h"
#include "reader/reader_session.h"

namespace lemi::reader_test {
namespace {

constexpr Seconds start = 1235865600; // 2009-03-01 00:00:00

struct BlocksCase {
    const char *what;
    std::size_t records;
    std::size_t file_size;                      // the records' bytes cut to this size
    std::vector<std::int32_t> blocks;
    std::optional<Seconds> last_second;    // none: the file yields nothing at all
};

TEST(Lemi417Reading, RecordsGoToTheHostInBlocksOfSixtyAndACutRecordAddsNothing)
{
    const BlocksCase cases[] = {
        {"61 records", 61, 61 * 512, {960, 16}, start + 60 * 16 + 15},
        {"exactly 60", 60, 60 * 512, {960}, start + 59 * 16 + 15},
        {"120 records", 120, 120 * 512, {960, 960}, start + 119 * 16 + 15},
        {"cut inside the samples", 10, 9 * 512 + 32 + 200, {144}, start + 8 * 16 + 15},
        {"cut inside a header", 4, 3 * 512 + 100, {48}, start + 2 * 16 + 15},
        {"cut right after a record", 4, 3 * 512, {48}, start + 2 * 16 + 15},
        {"a header and nothing else", 1, 32, {}, start - 1},
        {"31 bytes", 1, 31, {}, std::nullopt},
        {"empty", 1, 0, {}, std::nullopt},
    };
    for (const BlocksCase &c : cases) {
        SCOPED_TRACE(c.what);
        ReaderSession session;
        std::vector<std::uint8_t> bytes = lemi417_file({.start = test::civil_of(start)}, c.records);
        bytes.resize(c.file_size);
        const std::string status = session.read(bytes, FileKind::lemi417);

        EXPECT_EQ(session.sink.headers().size(), c.last_second ? 1u : 0u);
        EXPECT_EQ(session.sink.block_sizes(), c.blocks);
        EXPECT_EQ(session.state->continuity.last_second, c.last_second);
        EXPECT_FALSE(session.report.sink_refused);
        if (!c.last_second) {
            EXPECT_EQ(status, status_of(""));
        }
        const std::vector<float> rows = session.sink.all_rows();
        for (std::size_t i = 0; i < rows.size() / sample_channels; ++i)
            ASSERT_EQ(rows[i * sample_channels], static_cast<float>(i % 900)) << "sample " << i;
    }
}

// Magnetic values divided by 100 and then by 90, electric values divided by 100000 and then
// multiplied by the factor of the first record: in another order the bits differ.
TEST(Lemi417Reading, SamplesConvertExactlyInTheOrderOfTheirOperations)
{
    // The hexadecimal floats fix every bit of the result. In the first case 9000 / 100 / 90 is 1
    // and 100000 / 100000 * 10 is 10; the fifth channel has factor byte 0, which counts as 1, so
    // 100000 gives 1.
    struct ConversionCase {
        std::array<std::int32_t, 7> raw;
        std::array<std::uint8_t, 4> e_factor;
        std::array<float, 7> row;
    } const cases[] = {
        {{9000, 4500, -8388608, 100000, 100000, 250000, 1}, {10, 0, 1, 255},
         {1.0f, 0.5f, -0x1.d208a4p+9f, 10.0f, 1.0f, 2.5f, 0x1.4e3bccp-9f}},
        {{1, 2, 0, 0, -100000, 1, INT32_MIN}, {0x00, 0x01, 0x0A, 0xFF},
         {0x1.d208a4p-14f, 0x1.d208a4p-13f, 0.0f, 0.0f, -1.0f, 0x1.a36e2ep-14f, -0x1.4e3bccp+22f}},
    };
    for (const ConversionCase &c : cases) {
        ReaderSession session;
        std::vector<std::uint8_t> bytes =
            lemi417_file({.e_factor = c.e_factor, .samples = [&c](int) { return c.raw; }}, 2);
        // The factors of later records are not used.
        bytes[512 + lemi417_head_field::e_factor] = 3;
        session.read(bytes, FileKind::lemi417);
        const std::vector<float> rows = session.sink.all_rows();
        // Stops the test before the loops can index past a result that is too short.
        ASSERT_EQ(rows.size(), 32 * sample_channels);
        for (std::size_t i = 0; i < 32; ++i)
            for (std::size_t channel = 0; channel < sample_channels; ++channel)
                ASSERT_EQ(rows[i * sample_channels + channel], c.row[channel])
                    << "sample " << i << " channel " << channel;
    }
}

// Hemispheres and status are raw bytes here, so that a case can hold 0 as well as a letter.
struct PositionCase {
    const char *what;
    std::uint8_t gps_status, lat_hemisphere, lon_hemisphere;
    double latitude, longitude, elevation;
};

// Status 'A' or 1 makes the position valid; with 'V' or 0 the latitude, longitude and elevation
// are all zero. Only a capital N or E gives a positive sign, and any other tested byte gives a
// negative one.
TEST(Lemi417Reading, TheHeaderCarriesStationStartFactorsAndTheSignedPositionWhenValid)
{
    const PositionCase cases[] = {
        {"valid A, north east", 'A', 'N', 'E', 3351.5, 12030.5, -1000.0},
        {"valid 1, south west", 1, 'S', 'W', -3351.5, -12030.5, -1000.0},
        {"lower-case letters are south and west", 'A', 'n', 'e', -3351.5, -12030.5, -1000.0},
        {"a zero hemisphere byte is south and west", 'A', 0, 0, -3351.5, -12030.5, -1000.0},
        {"V is invalid", 'V', 'N', 'E', 0.0, 0.0, 0.0},
        {"0 is invalid", 0, 'N', 'E', 0.0, 0.0, 0.0},
    };
    for (const PositionCase &c : cases) {
        SCOPED_TRACE(c.what);
        ReaderSession session;
        // The two-digit groups join to 3351.5000 and 12030.5000, with the point after the minutes.
        const test::Lemi417Fixture file{.station = 47,
                                        .start = test::civil_of(start),
                                        .e_factor = {0, 1, 10, 255},
                                        .latitude = {33, 51, 50, 0},
                                        .lat_hemisphere = static_cast<char>(c.lat_hemisphere),
                                        .longitude = {1, 20, 30, 50, 0},
                                        .lon_hemisphere = static_cast<char>(c.lon_hemisphere),
                                        .elevation = -1000,
                                        .gps_status = c.gps_status};
        session.read(lemi417_file(file, 1), FileKind::lemi417);

        RecordingStart expected;
        expected.kind = FileKind::lemi417;
        expected.electric_factors = {1.0f, 1.0f, 10.0f, 255.0f};
        expected.start_seconds = start;
        expected.station = station_of("47");
        expected.latitude = c.latitude;
        expected.longitude = c.longitude;
        expected.elevation = c.elevation;
        const auto headers = session.sink.headers();
        ASSERT_EQ(headers.size(), 1u);
        EXPECT_EQ(received_header(*headers[0]), expected_header(expected));
    }
}

// The kind the reader is given decides, whatever the bytes look like.
TEST(Lemi417Reading, TheKindGivenDecidesHowTheBytesAreRead)
{
    const std::vector<std::uint8_t> records = lemi417_file({}, 2);
    ReaderSession binary;
    binary.read(records, FileKind::lemi417);
    EXPECT_EQ(binary.sink.block_sizes(), std::vector<std::int32_t>{32});
    // Read as text, the same bytes must produce neither a header nor a block.
    ReaderSession text;
    text.read(records, FileKind::lemi424);
    EXPECT_TRUE(text.sink.calls.empty());
}

} // namespace
} // namespace lemi::reader_test
