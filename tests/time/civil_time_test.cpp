/*
 * Pins down the arithmetic that turns packed decimal bytes and civil fields into seconds since
 * 1970, and the narrowing of those seconds to 32 bits. Expected values are written as literals, so
 * the conversion is not checked against itself. Fields out of range are part of the contract: they
 * give defined results, not errors.
 */
#include "time/civil_time.h"
#include "time/packed_decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace lemi {
namespace {

TEST(PackedDecimal, TensInTheHighNibbleUnitsInTheLow)
{
    // The value is high nibble times 10 plus low nibble, whatever the nibbles: 0x1A gives 10 + 10
    // = 20 and 0xFF gives 150 + 15 = 165.
    struct Case {
        std::uint8_t byte;
        std::int32_t value;
    };
    // Nibbles above 9 are not rejected.
    const std::vector<Case> cases = {{0x00, 0}, {0x09, 9}, {0x47, 47}, {0x85, 85},
                                     {0x99, 99}, {0x1A, 20}, {0xFF, 165}};
    // Without the cast to int, the byte would be printed as a character.
    for (const Case &c : cases)
        EXPECT_EQ(bcd_value(c.byte), c.value) << std::hex << int(c.byte);
}

TEST(CivilTime, DaysCountFrom1970)
{
    // Midnight must be a whole multiple of 86400, also before 1970; only then is the division
    // exact.
    const auto days = [](std::int32_t year, std::int32_t month, std::int32_t day) {
        const Seconds seconds = civil_to_seconds(year, month, day, 0, 0, 0);
        EXPECT_EQ(seconds % 86400, 0);
        return seconds / 86400;
    };
    EXPECT_EQ(days(1970, 1, 1), 0);
    EXPECT_EQ(days(1969, 12, 31), -1);
    EXPECT_EQ(days(2009, 3, 1), 14304);
    EXPECT_EQ(days(0, 3, 1), 1 - 719469); // day 1 of the count
    // Era -1, rounded toward minus infinity; year 0 is a leap year.
    EXPECT_EQ(days(-1, 3, 1), days(0, 3, 1) - 366);
    // 400 Gregorian years hold 400 x 365 + 97 leap days = 146097 days.
    EXPECT_EQ(days(-400, 3, 1), days(0, 3, 1) - 146097);
}

struct SecondsCase {
    const char *what;
    std::int32_t year, month, day, hour, minute, second;
    Seconds seconds;
};

TEST(CivilTime, SecondsOfCivilDates)
{
    // Out-of-range fields are applied together: month 0 of 2000 is December 1999, and its day 0 is
    // 1999-11-30, day 10925, or 943920000 seconds. Hour 25 simply adds 25 x 3600 = 90000.
    const std::vector<SecondsCase> cases = {
        {"epoch", 1970, 1, 1, 0, 0, 0, 0},
        {"last 32-bit second", 2038, 1, 19, 3, 14, 7, 2147483647},
        {"first 32-bit second", 1901, 12, 13, 20, 45, 52, -2147483648LL},
        {"after 2038 no wrap", 2038, 1, 19, 3, 14, 8, 2147483648LL},
        {"2070 in full", 2070, 1, 1, 0, 0, 0, 3155760000LL},
        {"last second of 2099", 2099, 12, 31, 23, 59, 59, 4102444799LL},
        {"leap day of 2000", 2000, 2, 29, 12, 34, 56, 951827696},
        {"day after the leap day", 2000, 3, 1, 0, 0, 0, 951868800},
        {"2009-03-01", 2009, 3, 1, 0, 0, 0, 1235865600},
        {"month 0 is December before", 2009, 0, 1, 0, 0, 0, 1228089600},
        {"month 13 is January after", 2009, 13, 1, 0, 0, 0, 1262304000},
        {"day 0 is the last day before", 2009, 3, 0, 0, 0, 0, 1235779200},
        {"month 0 and day 0 of 2000", 2000, 0, 0, 0, 0, 0, 943920000},
        {"hours past the day", 1970, 1, 1, 25, 0, 0, 90000},
        // Fields at the ends of 32 bits: the year before March of the lowest year, and months
        // whose month + 9 leaves 32 bits or whose remainder is negative.
        {"January of the lowest year", std::numeric_limits<std::int32_t>::min(), 1, 1, 0, 0, 0,
         -67768100567971200LL},
        {"February of year -1", -1, 2, 1, 0, 0, 0, -62196076800LL},
        {"the highest month is a July", 2009, std::numeric_limits<std::int32_t>::max(), 1, 0, 0, 0, 1246406400},
        {"a negative month counts back", 2009, -20, 1, 0, 0, 0, 1175299200},
    };
    for (const SecondsCase &c : cases)
        EXPECT_EQ(civil_to_seconds(c.year, c.month, c.day, c.hour, c.minute, c.second), c.seconds) << c.what;
}

// Any 32-bit fields are computed without overflow and still order by year.
TEST(CivilTime, ExtremeFieldsStayOrdered)
{
    constexpr std::int32_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t high = std::numeric_limits<std::int32_t>::max();
    // All fields sit at the same limit, so the smaller ones push the same way as the year.
    const Seconds earliest = civil_to_seconds(low, low, low, low, low, low);
    const Seconds latest = civil_to_seconds(high, high, high, high, high, high);
    EXPECT_LT(earliest, civil_to_seconds(1970, 1, 1, 0, 0, 0));
    EXPECT_GT(latest, civil_to_seconds(2099, 12, 31, 23, 59, 59));
    // Here only the year differs, so it alone decides the order.
    EXPECT_LT(civil_to_seconds(low, 1, 1, 0, 0, 0), civil_to_seconds(high, 1, 1, 0, 0, 0));
}

TEST(CivilTime, BoundaryKeepsTheLow32Bits)
{
    struct Case {
        Seconds seconds;
        std::int32_t boundary;
    };
    // From 2147483648 on, the result wraps by 4294967296: 3155760000 becomes -1139207296, and
    // 4294967296 becomes 0, the same as the epoch.
    const std::vector<Case> cases = {{0, 0},
                                     {2147483647, 2147483647},
                                     {-1, -1},
                                     {-2147483648LL, std::numeric_limits<std::int32_t>::min()},
                                     {2147483648LL, std::numeric_limits<std::int32_t>::min()},
                                     {3155760000LL, static_cast<std::int32_t>(3155760000LL - 4294967296LL)},
                                     {4294967296LL, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(boundary_seconds(c.seconds), c.boundary) << c.seconds;
    // Read as unsigned, the 32 bits give back any second from 0 to 4294967295, which includes the
    // last one of 2099.
    EXPECT_EQ(static_cast<std::uint32_t>(boundary_seconds(4102444799LL)), 4102444799u);
}

} // namespace
} // namespace lemi
