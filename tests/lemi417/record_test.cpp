/*
 * Checks the decoding of a LEMI-417 record against hand-built bytes, in two halves. The head tests
 * write bytes at fixed offsets into a head and compare its station, time, position and factors
 * with known values. The sample tests go through expect_rows_of, which converts a whole record on
 * one SIMD path and compares it with plain scalar formulas applied to the same bytes, so a path is
 * held to the scalar result down to the last bit.
 */
#include "lemi417/record.h"

#include "lemi417/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "support/simd_levels.h"
#include "zel/little_endian.h"

namespace lemi {
namespace {

// Sets bytes from offset onward and no others; a test that reads further fields has to fill them
// itself. The offset plus the number of bytes must stay within the head, as nothing is checked
// here.
Lemi417Head head_with(std::size_t offset, const std::vector<std::uint8_t> &bytes)
{
    Lemi417Head head;
    for (std::size_t k = 0; k < bytes.size(); ++k)
        head.bytes[offset + k] = bytes[k];
    return head;
}

struct TimeCase {
    std::array<std::uint8_t, 7> station_and_time; // bytes 4 to 10
    std::int32_t station;
    Seconds seconds;
};

TEST(RecordHead, StationAndTimeFromPackedDecimals)
{
    // The first byte is the station, the other six are year, month, day, hour, minute and second,
    // two decimal digits to a byte: 0x15 0x07 0x23 0x14 0x35 0x59 is 2015-07-23 14:35:59. Years
    // count from 2000 throughout, so 0x70 is 2070 and not 1970. The last row shows that a date
    // outside the calendar still gives a number: month 0 steps back to December 1999 and day 0 to
    // the day before its first, 1999-11-30.
    const std::vector<TimeCase> cases = {
        {{0x47, 0x09, 0x03, 0x01, 0x00, 0x00, 0x00}, 47, 1235865600},
        {{0x12, 0x15, 0x07, 0x23, 0x14, 0x35, 0x59}, 12, 1437662159},
        {{0x00, 0x70, 0x01, 0x01, 0x00, 0x00, 0x00}, 0, 3155760000LL},
        {{0x85, 0x00, 0x02, 0x29, 0x12, 0x34, 0x56}, 85, 951827696},
        {{0x99, 0x99, 0x12, 0x31, 0x23, 0x59, 0x59}, 99, 4102444799LL},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0, 943920000}, // month 0, day 0 of 2000
    };
    for (const TimeCase &c : cases) {
        const Lemi417Head head = head_with(4, {c.station_and_time.begin(), c.station_and_time.end()});
        EXPECT_EQ(head.station_number(), c.station);
        EXPECT_EQ(head.record_seconds(), c.seconds) << c.station;
    }
}

// Heads one after another, each told as the full check tells it: the same day (the time of day
// alone checked), a time of day out of range on that day, damage between, the next day, and a
// date the calendar does not have after a good one.
TEST(RecordHead, TimesOfRecordsInARowAreTheFullChecksOwn)
{
    // The order of the rows matters, since each is judged after the ones before it. Good times
    // follow bad ones on the same day, and 29 February 2023 comes twice, so that a refused date is
    // also met by a second record bearing it. 0x0A and 0x2A hold a nibble that is no decimal
    // digit.
    const std::vector<std::array<std::uint8_t, 6>> times = {
        {0x23, 0x01, 0x05, 0x08, 0x00, 0x00}, {0x23, 0x01, 0x05, 0x08, 0x00, 0x16},
        {0x23, 0x01, 0x05, 0x23, 0x59, 0x59}, {0x23, 0x01, 0x05, 0x24, 0x00, 0x00},
        {0x23, 0x01, 0x05, 0x08, 0x60, 0x00}, {0x23, 0x01, 0x05, 0x08, 0x00, 0x60},
        {0x23, 0x01, 0x05, 0x08, 0x0A, 0x00}, {0x23, 0x01, 0x05, 0xFF, 0xFF, 0xFF},
        {0x23, 0x01, 0x05, 0x12, 0x00, 0x00}, {0x23, 0x01, 0x06, 0x00, 0x00, 0x00},
        {0x23, 0x02, 0x29, 0x00, 0x00, 0x00}, {0x23, 0x02, 0x29, 0x00, 0x00, 0x01},
        {0x24, 0x02, 0x29, 0x00, 0x00, 0x01}, {0x24, 0x02, 0x29, 0x23, 0x59, 0x59},
        {0x2A, 0x02, 0x29, 0x00, 0x00, 0x00}, {0x24, 0x02, 0x29, 0x13, 0x00, 0x00},
    };
    // One object serves all the rows; a fresh one for each would leave nothing carried from record
    // to record to test.
    RecordTimes record_times;
    for (const auto &t : times) {
        const Lemi417Head head = head_with(5, {t.begin(), t.end()});
        Seconds seconds = -1;
        const bool held = record_times.seconds_of(head, seconds);
        ASSERT_EQ(held, holds_calendar_time(head)) << int(t[3]) << ":" << int(t[4]) << ":" << int(t[5]);
        if (held) {
            EXPECT_EQ(seconds, head.record_seconds());
        }
    }
}

Lemi417Head example_position_head(std::uint8_t gps_status)
{
    // Bytes 11 to 14 are the latitude's digits, 50 27 12 34 for 5027.1234, with the hemisphere in
    // byte 15. The longitude takes five bytes from 16, 01 30 31 12 34 for 13031.1234, and its
    // hemisphere is byte 21. The elevation is little-endian in bytes 23 and 24: 0x012C is 300.
    Lemi417Head head = head_with(11, {0x50, 0x27, 0x12, 0x34, 'N', 0x01, 0x30, 0x31, 0x12, 0x34, 'E'});
    head.bytes[23] = 0x2C;
    head.bytes[24] = 0x01;
    head.bytes[26] = gps_status;
    return head;
}

TEST(RecordHead, PositionKeepsDegreesAndMinutes)
{
    // The number stays in degrees and minutes run together: 5027.1234 is 50 degrees 27.1234
    // minutes, not decimal degrees.
    const Position p = example_position_head('A').position();
    EXPECT_DOUBLE_EQ(p.latitude, 5027.1234);
    EXPECT_DOUBLE_EQ(p.longitude, 13031.1234);
    EXPECT_EQ(p.elevation, 300.0f);
    EXPECT_EQ(p.lat_hemisphere, 'N');
    EXPECT_EQ(p.lon_hemisphere, 'E');
    EXPECT_TRUE(p.valid);
}

TEST(RecordHead, GpsStatusDecidesValidityOnly)
{
    struct Case {
        std::uint8_t status;
        bool valid;
    };
    // Only the letter 'A' and the number 1 count as valid; the coordinates must come out the same
    // for the other statuses too.
    const std::vector<Case> cases = {{'A', true}, {1, true}, {0, false}, {'V', false}, {'a', false}, {2, false}};
    for (const Case &c : cases) {
        const Position p = example_position_head(c.status).position();
        EXPECT_EQ(p.valid, c.valid) << int(c.status);
        EXPECT_DOUBLE_EQ(p.latitude, 5027.1234);
        EXPECT_DOUBLE_EQ(p.longitude, 13031.1234);
    }
}

TEST(RecordHead, ElevationIsSigned)
{
    Lemi417Head head;
    // 0xFF9C is 65436 unsigned and -100 as a 16-bit two's complement number; 0x8000 below is the
    // lowest value the field can hold.
    head.bytes[23] = 0x9C;
    head.bytes[24] = 0xFF;
    EXPECT_EQ(head.position().elevation, -100.0f);
    head.bytes[23] = 0x00;
    head.bytes[24] = 0x80;
    EXPECT_EQ(head.position().elevation, -32768.0f);
}

// The raw integers of one sample in channel order: Bx, By, Bz (24-bit), E1 to E4 (32-bit).
using Lemi417Sample = std::array<std::int32_t, 7>;
using RecordSamples = std::array<std::uint8_t, lemi417_record_size - lemi417_head_size>;
using RecordRows = std::array<float, lemi417_samples_per_record * 7>;

// 3 and 255 are no powers of two, so multiplying by them can round, and a path that orders its
// operations differently can show it in the last bit.
constexpr std::array<float, 4> test_factors = {1.0f, 3.0f, 10.0f, 255.0f};

// The host's values of a sample, written out as the formulas say.
std::array<float, 7> expected_row(const Lemi417Sample &raw)
{
    std::array<float, 7> row{};
    // Two divisions in float, each rounded, in this order; a single division by 9000 could differ
    // in the last bit. A raw 9000 gives 90 and then 1.0.
    for (std::size_t c = 0; c < 3; ++c)
        row[c] = static_cast<float>(raw[c]) / 100.0f / 90.0f;
    // The factor is applied after the division: a raw 250000 on the second channel gives 2.5 and
    // then 7.5 with factor 3.
    for (std::size_t c = 0; c < 4; ++c)
        row[3 + c] = static_cast<float>(raw[3 + c]) / 100000.0f * test_factors[c];
    return row;
}

// Reads 25 bytes, three channels of three bytes and four of four; the rest of the sample is left
// unread.
Lemi417Sample raw_of(const std::uint8_t *sample)
{
    return {zel::load_i24_le(sample), zel::load_i24_le(sample + 3), zel::load_i24_le(sample + 6),
            zel::load_i32_le(sample + 9), zel::load_i32_le(sample + 13), zel::load_i32_le(sample + 17),
            zel::load_i32_le(sample + 21)};
}

// Each row of the record as the path converts it, bit for bit, and nothing written past the
// record's rows.
void expect_rows_of(SimdLevel level, const RecordSamples &samples)
{
    // One float more than the rows need, filled with a marker, so that a path storing past the
    // last row is caught by the check at the end.
    std::array<float, lemi417_samples_per_record * 7 + 1> rows;
    rows.fill(-7.0f);
    record_conversion(level)(samples.data(), record_scaling(test_factors), rows.data());
    for (std::size_t k = 0; k < lemi417_samples_per_record; ++k) {
        const std::array<float, 7> expected = expected_row(raw_of(samples.data() + k * lemi417_sample_size));
        // Bits are compared because == would take -0 for +0.
        for (std::size_t c = 0; c < 7; ++c)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(rows[k * 7 + c]), std::bit_cast<std::uint32_t>(expected[c]))
                << simd_level_name(level) << " sample " << k << " channel " << c;
    }
    EXPECT_EQ(rows.back(), -7.0f) << simd_level_name(level);
}

struct SampleCase {
    std::array<std::uint8_t, lemi417_sample_size> bytes;
    Lemi417Sample raw;
};

TEST(Lemi417Sample, DecodesSignedLittleEndianChannelsAndIgnoresTheLastFiveBytes)
{
    // The first case puts the channels at -1 and at the ends of their ranges, with nonzero bytes
    // after them that would show if they leaked into a value. The second has values that are easy
    // to follow by hand.
    const SampleCase cases[] = {
        {{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF,
          0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x00, 0x00, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE},
         {-1, -8388608, 8388607, INT_MIN, -1, INT_MAX, 1}},
        {{0x34, 0x12, 0x00, 0x28, 0x23, 0x00, 0x94, 0x11, 0x00, 0xA0, 0x86, 0x01, 0x00, 0x90, 0xD0, 0x03,
          0x00, 0x60, 0x79, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0},
         {4660, 9000, 4500, 100000, 250000, -100000, 0}},
    };
    for (const SampleCase &c : cases) {
        EXPECT_EQ(raw_of(c.bytes.data()), c.raw);
        RecordSamples samples{};
        // The same sample fills every place in the record, so each path must convert it correctly
        // wherever it falls.
        for (std::size_t k = 0; k < lemi417_samples_per_record; ++k)
            std::copy(c.bytes.begin(), c.bytes.end(), samples.begin() + k * lemi417_sample_size);
        for (const SimdLevel level : runnable_simd_levels())
            expect_rows_of(level, samples);
    }
}

// Every path against the formulas, on records of random bytes: every sign, magnitude and lane.
TEST(Lemi417Sample, EveryPathConvertsRandomRecordsToTheBitsOfTheFormulas)
{
    // The fixed seed makes the same records on every run, so a failure can be reproduced.
    std::mt19937 random(417);
    for (int record = 0; record < 2000; ++record) {
        RecordSamples samples;
        for (std::uint8_t &byte : samples)
            byte = static_cast<std::uint8_t>(random());
        for (const SimdLevel level : runnable_simd_levels())
            expect_rows_of(level, samples);
    }
}

TEST(RecordHead, ElectricFactorsAreTheUnsignedBytesWithZeroCountingAsOne)
{
    // 0xFF must give 255, not the -1 of a signed byte.
    const Lemi417Head head = head_with(28, {0x00, 0x01, 0x0A, 0xFF});
    EXPECT_EQ(head.electric_factors(), (std::array<float, 4>{1.0f, 1.0f, 10.0f, 255.0f}));
}

TEST(Lemi417Sample, MagneticChannelsAre24BitTwosComplement)
{
    struct Case {
        std::array<std::uint8_t, 3> bytes;
        std::int32_t value;
    };
    // The last byte carries the sign: 0x800001 is 8388609, less 2^24 gives -8388607.
    const std::vector<Case> cases = {{{0xFF, 0xFF, 0xFF}, -1},      {{0x00, 0x00, 0x80}, -8388608},
                                     {{0xFF, 0xFF, 0x7F}, 8388607}, {{0x34, 0x12, 0x00}, 4660},
                                     {{0x00, 0x00, 0x00}, 0},       {{0x01, 0x00, 0x80}, -8388607}};
    for (const Case &c : cases)
        EXPECT_EQ(zel::load_i24_le(c.bytes.data()), c.value) << c.value;
}

} // namespace
} // namespace lemi
