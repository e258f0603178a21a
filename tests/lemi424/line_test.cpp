#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

#include "lemi424/line.h"
#include "lemi424/fields.h"

namespace lemi {
namespace {

// Puts the members into a tuple so that one comparison covers them all. It uses ==, so -0.0f and
// 0.0f count as equal here.
auto as_tuple(const Lemi424Values &v)
{
    return std::tuple(v.year, v.month, v.day, v.hour, v.minute, v.second, v.bx, v.by, v.bz, v.field10,
                      v.field11, v.e1, v.e2, v.e3, v.e4, v.field16);
}

auto as_tuple(const Lemi424Position &p)
{
    return std::tuple(p.elevation, p.latitude, p.lat_hemisphere, p.longitude, p.lon_hemisphere, p.status,
                      p.field23, p.field24);
}

// What every case starts from: values a line leaves alone stay these.
constexpr Lemi424Values before{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

struct ValuesCase {
    const char *what;
    std::string line;
    bool converts;
    std::string_view rest; // the line from where reading stopped
    Lemi424Values after;
};

std::string_view rest_of(std::string_view line, const ParseResult &result)
{
    // The result's end points into the line that was read, so this must be given the same
    // characters, not a copy.
    return line.substr(static_cast<std::size_t>(result.end - line.data()));
}

TEST(Lemi424Values, FieldsConvertInOrderUntilTheLineEndsOrAFieldIsNoNumberOfItsKind)
{
    const Lemi424Values full{2023, 1, 5, 0, 0, 0, 10.5f, -3.2f, 45000.0f, 20.1f, 19.8f, 1, 2, 3, 4, 5};
    // After the sixteenth field reading stops at once and leaves the blank in " x y", while blanks
    // after a short line are used up in the search for the next field. On failure the rest begins
    // at the first character of the bad field. The zero byte case passes its length, 25, because a
    // plain literal would end at that byte.
    const ValuesCase cases[] = {
        {"blanks", "2023 1 5 0 0 0 10.5 -3.2 45000.0 20.1 19.8 1 2 3 4 5", true, "", full},
        {"commas and tabs", "2023,1,5\t0, 0 ,0,10.5\t\t-3.2,,45000.0 20.1,19.8\t1 2 3 4 5", true, "", full},
        {"fields after 16 are not read", "2023 1 5 0 0 0 10.5 -3.2 45000.0 20.1 19.8 1 2 3 4 5 x y", true, " x y",
         full},
        {"real notations", "-2 +1 05 0 0 0 4.5E4 -4.5e-1 1D2 2d0 +7 .5 5. 1e0 -0 1E+1", true, "",
         {-2, 1, 5, 0, 0, 0, 45000.0f, -0.45f, 100.0f, 2.0f, 7.0f, 0.5f, 5.0f, 1.0f, -0.0f, 10.0f}},
        {"a short line keeps the rest", "2023 1 5 0 0 9 1 2 3  ", true, "",
         {2023, 1, 5, 0, 0, 9, 1, 2, 3, 10, 11, 12, 13, 14, 15, 16}},
        {"an empty line keeps everything", "", true, "", before},
        {"int16 limits", "32767 -32768 5 0 0 0", true, "",
         {32767, -32768, 5, 0, 0, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"a word as a real", "2023 1 5 0 0 0 abc -3.2 45000.0 20.1 19.8", false, "abc -3.2 45000.0 20.1 19.8", before},
        {"a year beyond int16", "40000 1 5 0 0 0 1 2 3 4 5", false, "40000 1 5 0 0 0 1 2 3 4 5", before},
        {"below int16", "2023 -32769 5 0 0 0 1 2 3 4 5", false, "-32769 5 0 0 0 1 2 3 4 5", before},
        {"a fraction as an integer", "2023 1 5 12.5 0 0 1 2 3 4 5", false, "12.5 0 0 1 2 3 4 5", before},
        {"a zero byte inside a field", std::string("2023 1 5 0 0 0 1\0 2 3 4 5", 25), false,
         std::string_view("1\0 2 3 4 5", 10), before},
        {"an error after good fields", "2023 1 5 0 0 0 1 2 3 4 5 1 2 3 4 5.5.5", false, "5.5.5", before},
    };
    for (const ValuesCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so nothing carries over from the one before.
        Lemi424Values values = before;
        const ParseResult result = read_lemi424_values(c.line, values);
        EXPECT_EQ(result.ok(), c.converts);
        EXPECT_EQ(rest_of(c.line, result), c.rest);
        EXPECT_EQ(as_tuple(values), as_tuple(c.after));
    }
}

TEST(Lemi424Values, PositionFieldsFollowTheSixteenValuesWhenAsked)
{
    const std::string sixteen = "2023 1 5 0 0 0 1 2 3 4 5 6 7 8 9 10 ";
    Lemi424Position kept;
    kept.field24 = 9.5f;
    struct PositionCase {
        std::string rest;
        bool converts;
        Lemi424Position after;
    } const cases[] = {
        {"123.0 5027.1234 N 03031.5000 E 1 7 0.0", true, {123.0f, 5027.1234, 'N', 3031.5, 'E', 1, 7, 0.0f}},
        {"-5 3351 South 12030.5 West -1 0", true, {-5.0f, 3351.0, 'S', 12030.5, 'W', -1, 0, 9.5f}},
        {"123.0 5027.1234 N 03031.5000 E 1.5 7 0.0", false, kept},
    };
    for (const PositionCase &c : cases) {
        SCOPED_TRACE(c.rest);
        Lemi424Values values;
        Lemi424Position position = kept;
        std::int32_t fields = 0;
        EXPECT_EQ(read_lemi424_layout(sixteen + c.rest, values, position, fields).ok(), c.converts);
        EXPECT_EQ(as_tuple(position), as_tuple(c.after));
        if (c.converts) {
            EXPECT_EQ(fields, 16 + count_fields(c.rest));
        }
    }
}

TEST(Lemi424Values, AUsedPartIsAnythingButBlanksTabsAndCarriageReturns)
{
    // A lone comma counts as used although it separates fields, so a line can have a used part and
    // still hold no field.
    const std::pair<std::string, bool> cases[] = {
        {"", false}, {"   ", false}, {" \t \r", false}, {"\r", false},
        {" x", true}, {",", true}, {std::string(1, '\0'), true},
    };
    for (const auto &[line, used] : cases)
        EXPECT_EQ(has_used_part(line), used) << '"' << line << '"';
}

} // namespace
} // namespace lemi
