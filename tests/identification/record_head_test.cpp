/*
 * Checks how a binary record head is decoded by writing chosen bytes at fixed offsets and reading
 * them back through its methods. Station, time, latitude and longitude are packed decimals, two
 * digits to a byte, while elevation is a signed 16-bit number with its low byte first. head_with
 * places the bytes, and example_position_head builds on it for the position tests.
 */
#include "identification/record_head.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace lemi {
namespace {

LEMI4BINHEAD head_with(std::size_t offset, const std::vector<std::uint8_t> &bytes)
{
    LEMI4BINHEAD head;
    // Nothing checks the range, so offset plus the number of bytes must stay within the head.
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
    // The last row shows that record_seconds does not reject an impossible date but counts on from
    // it: month 0 of 2000 is December 1999, and its day 0 is 30 November 1999. Judging the date is
    // left to the caller.
    const std::vector<TimeCase> cases = {
        {{0x47, 0x09, 0x03, 0x01, 0x00, 0x00, 0x00}, 47, 1235865600},
        {{0x12, 0x15, 0x07, 0x23, 0x14, 0x35, 0x59}, 12, 1437662159},
        {{0x00, 0x70, 0x01, 0x01, 0x00, 0x00, 0x00}, 0, 3155760000LL},
        {{0x85, 0x00, 0x02, 0x29, 0x12, 0x34, 0x56}, 85, 951827696},
        {{0x99, 0x99, 0x12, 0x31, 0x23, 0x59, 0x59}, 99, 4102444799LL},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0, 943920000}, // month 0, day 0 of 2000
    };
    for (const TimeCase &c : cases) {
        const LEMI4BINHEAD head = head_with(4, {c.station_and_time.begin(), c.station_and_time.end()});
        EXPECT_EQ(head.station_number(), c.station);
        EXPECT_EQ(head.record_seconds(), c.seconds) << c.station;
    }
}

LEMI4BINHEAD example_position_head(std::uint8_t gps_status)
{
    // Bytes 11 to 14 give 5027.1234, that is 50 degrees and 27.1234 minutes, and bytes 16 to 20
    // give 13031.1234. Bytes 23 and 24 form 0x012C, which is 300.
    LEMI4BINHEAD head = head_with(11, {0x50, 0x27, 0x12, 0x34, 'N', 0x01, 0x30, 0x31, 0x12, 0x34, 'E'});
    head.bytes[23] = 0x2C;
    head.bytes[24] = 0x01;
    head.bytes[26] = gps_status;
    return head;
}

TEST(RecordHead, PositionKeepsDegreesAndMinutes)
{
    const LEMI_POSITION p = example_position_head('A').position();
    EXPECT_DOUBLE_EQ(p.latitude, 5027.1234);
    EXPECT_DOUBLE_EQ(p.longitude, 13031.1234);
    EXPECT_EQ(p.elevation, 300.0f);
    EXPECT_EQ(p.lat_hemisphere, 'N');
    EXPECT_EQ(p.lon_hemisphere, 'E');
    EXPECT_EQ(p.position_status, 5);
    EXPECT_EQ(p.aux_code, 4369);
}

TEST(RecordHead, GpsStatusDecidesValidityOnly)
{
    struct Case {
        std::uint8_t status;
        std::int16_t position_status;
    };
    // Both the letter A and the value 1 count as valid; a lower-case a does not. The coordinates
    // are decoded even when the status is -1, so callers must look at the status.
    const std::vector<Case> cases = {{'A', 5}, {1, 5}, {0, -1}, {'V', -1}, {'a', -1}, {2, -1}};
    for (const Case &c : cases) {
        const LEMI_POSITION p = example_position_head(c.status).position();
        EXPECT_EQ(p.position_status, c.position_status) << int(c.status);
        EXPECT_DOUBLE_EQ(p.latitude, 5027.1234);
        EXPECT_DOUBLE_EQ(p.longitude, 13031.1234);
    }
}

TEST(RecordHead, ElevationIsSigned)
{
    LEMI4BINHEAD head;
    // 0xFF9C is 65436 unsigned, and less 65536 that is -100. 0x8000 is the lowest value, where a
    // wrong sign would show as +32768.
    head.bytes[23] = 0x9C;
    head.bytes[24] = 0xFF;
    EXPECT_EQ(head.position().elevation, -100.0f);
    head.bytes[23] = 0x00;
    head.bytes[24] = 0x80;
    EXPECT_EQ(head.position().elevation, -32768.0f);
}

} // namespace
} // namespace lemi
