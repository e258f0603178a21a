/*
 * Checks how build_header turns a RecordingStart into a header block. A table of cases is compared
 * byte for byte with blocks assembled by the support code, and a further test reads chosen offsets
 * against literals, so a mistake shared by both assemblies can still show. Blocks are filled with
 * a pattern or reused beforehand, because a byte that build_header failed to set would otherwise
 * go unnoticed.
 */
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/expected_header.h"
#include "header/header_block.h"

namespace lemi {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float largest_float = std::numeric_limits<float>::max();

struct BuildCase {
    std::string name;
    FileKind kind;
    std::array<float, 4> electric_factors;
    Seconds start_seconds;
    std::string_view station; // 8 characters
    double latitude;
    double longitude;
    double elevation;
    // Expected:
    std::int16_t format_code;
    // The low 32 bits of start_seconds, except that a negative start is stored as 0: 4294967306 -
    // 4294967296 gives 10, and -5 gives 0.
    std::uint32_t start_word;
    // The elevation after narrowing to float. 3.4028235e38 is above the largest float but nearer
    // to it than to the next step, so it rounds down, while -1e300 is far out of range and becomes
    // -infinity.
    float elevation32;
};

// Test output names a case, not its bytes.
void PrintTo(const BuildCase &c, std::ostream *out) { *out << c.name; }

RecordingStart recording_start(const BuildCase &c)
{
    RecordingStart start;
    start.kind = c.kind;
    start.electric_factors = c.electric_factors;
    start.start_seconds = c.start_seconds;
    // Copies as many characters as the case has, without a length check, so a case's station must
    // fit the target.
    std::copy(c.station.begin(), c.station.end(), start.station.begin());
    start.latitude = c.latitude;
    start.longitude = c.longitude;
    start.elevation = c.elevation;
    return start;
}

test::BlockBytes expected_block(const BuildCase &c)
{
    // Eight blanks widen the station to the 16 characters of its field. A leading zero byte
    // survives, because the string is built from a view that carries its length.
    const std::string station16 = std::string(c.station) + "        ";
    return test::expected_built({c.format_code, c.start_word, station16, c.electric_factors, c.latitude, c.longitude,
                                 c.elevation32});
}

constexpr FileKind binary = FileKind::lemi417;
constexpr FileKind text = FileKind::lemi424;

// The station that begins with a zero byte is given as a view of length 8; as a plain literal it
// would end before its first character.
const std::array<BuildCase, 7> build_cases{{
    {"binary_factors_1_100_200_255", binary, {1.0f, 100.0f, 200.0f, 255.0f}, 1601510400, "12      ", 5030.2512,
     -3012.5, 123.4, 2, 1601510400u, 123.4f},
    {"text_recording_without_position", text, {1, 1, 1, 1}, 0, std::string_view("\0       ", 8), 0.0, 0.0, 0.0,
     1, 0u, 0.0f},
    {"negative_start", binary, {1, 2, 3, 4}, -5, "ABCDEFGH", -0.0015, 17959.99, -30.0, 2, 0u, -30.0f},
    // 2040-01-01 00:00:00: beyond int32, carried as its low 32 bits.
    {"after_2038", binary, {10, 10, 10, 10}, 2208988800, "00000001", 1.0, 2.0, 3.0, 2, 2208988800u, 3.0f},
    {"past_2106_wraps", binary, {1, 1, 1, 1}, 4294967306, "99      ", 0.0, 0.0, 0.0, 2, 10u, 0.0f},
    {"elevation_beyond_float_becomes_infinite", binary, {1, 1, 1, 1}, 1, "1       ", 0.0, 0.0, -1e300, 2, 1u,
     -infinity},
    {"elevation_just_past_largest_float_rounds_down", binary, {1, 1, 1, 1}, 1, "1       ", 0.0, 0.0,
     3.4028235e38, 2, 1u, largest_float},
}};

// Instantiated with the prefix Table, so these tests run as Table/BuildHeader and stay apart from
// the plain tests named BuildHeader further down.
class BuildHeader : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildHeader, MatchesTheLayoutByteForByte)
{
    HeaderBlock block;
    // The pattern stays visible in any byte that build_header does not write, and the comparison
    // then fails.
    block.bytes.fill(0xA5);
    build_header(block, recording_start(GetParam()));
    EXPECT_TRUE(test::same_bytes(block.bytes, expected_block(GetParam())));
}

// GoogleTest wants parameter names that are unique and made of letters, digits and underscores, so
// the name of a new case has to keep to that.
INSTANTIATE_TEST_SUITE_P(Table, BuildHeader, ::testing::ValuesIn(build_cases),
                         [](const auto &info) { return info.param.name; });

// Blanks and zero bytes are kept, as the length is explicit. offset + width must stay inside the
// block; there is no check here.
std::string text_at(const HeaderBlock &block, int offset, int width)
{
    return {reinterpret_cast<const char *>(block.bytes.data()) + offset, static_cast<std::size_t>(width)};
}

// Returns the bytes in storage order, so expected words are spelled low byte first.
std::array<std::uint8_t, 4> bytes_at(const HeaderBlock &block, int offset)
{
    return {block.bytes[offset], block.bytes[offset + 1], block.bytes[offset + 2], block.bytes[offset + 3]};
}

// Anchors of the wire format, spelled out independently of the expected-block assembly.
TEST(BuildHeader, HasTheFixedAnchorsOfTheWireFormat)
{
    HeaderBlock block;
    build_header(block, recording_start(build_cases[0]));
    EXPECT_EQ(text_at(block, 0, 8), "<ATEXHG>");
    EXPECT_EQ(text_at(block, 2046, 2), "$$");
    EXPECT_EQ(text_at(block, 62, 16), "12              ");
    // The word 0x805A0001, low byte first: numerator 1 in the low half, denominator 90 (0x5A)
    // above it, top bit set. Channel records are 54 bytes long from offset 88 on, so 118 and 226
    // are byte 30 of records 1 and 3, and 280 is the same place in record 4, which holds 1/1.
    EXPECT_EQ(bytes_at(block, 118), (std::array<std::uint8_t, 4>{0x01, 0x00, 0x5A, 0x80}));
    EXPECT_EQ(bytes_at(block, 226), (std::array<std::uint8_t, 4>{0x01, 0x00, 0x5A, 0x80}));
    EXPECT_EQ(bytes_at(block, 280), (std::array<std::uint8_t, 4>{0x01, 0x00, 0x01, 0x80}));
    // Record 16 starts at 88 + 15 * 54 = 898, so 908 and 912 lie inside it and 952 is the first
    // byte behind it.
    EXPECT_EQ(text_at(block, 908, 4), "16  ");
    EXPECT_EQ(text_at(block, 912, 16), "UNKNOWN         ");
    EXPECT_EQ(bytes_at(block, 952), (std::array<std::uint8_t, 4>{0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(bytes_at(block, 976), (std::array<std::uint8_t, 4>{0x01, 0x00, 0x00, 0x00}));
}

TEST(BuildHeader, LeavesNoTraceOfAnEarlierRecording)
{
    // The later recording is all zeros and blanks where the earlier one is not.
    const RecordingStart earlier = recording_start(build_cases[0]);
    const RecordingStart later = recording_start(build_cases[1]);

    HeaderBlock fresh;
    build_header(fresh, later);
    HeaderBlock reused;
    build_header(reused, earlier);
    build_header(reused, later);
    EXPECT_TRUE(test::same_bytes(reused.bytes, fresh.bytes));

    // Building the same recording again over its own result must not change a byte either.
    build_header(reused, later);
    EXPECT_TRUE(test::same_bytes(reused.bytes, fresh.bytes));
}

} // namespace
} // namespace lemi
