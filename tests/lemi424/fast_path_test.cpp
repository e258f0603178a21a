// The LEMI-424 line reader converts the logger's plain decimals in one pass of its own; every
// value it gives must carry exactly the bits the general conversion (from_chars) gives.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "input/buffered_input.h"
#include "lemi424/line.h"
#include "lemi424/line_layout_paths.h"
#include "lemi424/line_shape.h"
#include "lemi424/numbers.h"
#include "support/simd_levels.h"

namespace lemi {
namespace {

const std::string time_fields = "2023 1 5 0 0 0 ";

// Bx as the line reader converts it.
float line_bx(const std::string &field)
{
    Lemi424Values values;
    EXPECT_TRUE(read_lemi424_values(time_fields + field, values).ok()) << field;
    return values.bx;
}

// from_chars knows no plus sign and no D exponent.
float from_chars_float(std::string field)
{
    if (field.front() == '+')
        field.erase(0, 1);
    for (char &c : field)
        if (c == 'D' || c == 'd')
            c = 'e';
    float value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

void expect_same_bits(const std::string &field)
{
    EXPECT_EQ(std::bit_cast<std::uint32_t>(line_bx(field)), std::bit_cast<std::uint32_t>(from_chars_float(field)))
        << field;
}

// [sign] digits [. digits] with 1 to 18 digits and 0 to 11 decimals: inside the one-pass
// conversion's limits (9 digits, 8 decimals) and beyond them.
std::vector<std::string> plain_decimals(int count)
{
    std::mt19937_64 random(424);
    std::vector<std::string> fields;
    for (int i = 0; i < count; ++i) {
        const int digits = 1 + static_cast<int>(random() % 18);
        const int decimals = static_cast<int>(random() % 12) % (digits + 1);
        std::string field = random() % 3 == 0 ? "-" : (random() % 5 == 0 ? "+" : "");
        for (int d = 0; d < digits; ++d) {
            if (d == digits - decimals)
                field += '.';
            field += static_cast<char>('0' + random() % 10);
        }
        fields.push_back(field);
    }
    return fields;
}

// The decimals nearest to the midpoint between two neighbouring floats, where a conversion
// that rounds twice would go wrong first.
std::vector<std::string> near_midpoints(int count)
{
    std::mt19937_64 random(90);
    std::vector<std::string> fields;
    for (int i = 0; i < count; ++i) {
        const float f = static_cast<float>(std::pow(10.0, -6.0 + 20.0 * static_cast<double>(random() % 1000000) / 1e6));
        const double midpoint = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, INFINITY))) / 2.0;
        for (int decimals = 0; decimals <= 8; ++decimals) {
            const double scale = std::pow(10.0, decimals);
            for (const double near : {std::floor(midpoint * scale) / scale, std::ceil(midpoint * scale) / scale}) {
                char text[64];
                std::snprintf(text, sizeof text, "%.*f", decimals, near);
                fields.emplace_back(text);
            }
        }
    }
    return fields;
}

TEST(Lemi424FastPath, PlainDecimalsGiveTheBitsOfFromChars)
{
    for (const std::string &field : plain_decimals(200000))
        expect_same_bits(field);
}

TEST(Lemi424FastPath, DecimalsNearAFloatMidpointGiveTheBitsOfFromChars)
{
    for (const std::string &field : near_midpoints(20000))
        expect_same_bits(field);
}

// The same decimals converted by every vector path from the places the shape of their line
// gives: each in all ten real fields of a line. A decimal of more than eight digits makes a line
// of no shape, which the exact scanner reads.
void expect_same_bits_through_kept_shapes(const std::vector<std::string> &fields)
{
    for (const SimdLevel level : runnable_simd_levels()) {
        const LayoutPath *path = layout_path(level);
        if (path == nullptr)
            continue;
        for (const std::string &field : fields) {
            std::string line = time_fields;
            for (int k = 0; k < 10; ++k)
                line += ' ' + field;
            const std::string window = line + std::string(BufferedInput::line_window, '7');
            ByteClasses classes;
            path->classify(window.data(), classes);
            LineShape shape;
            if (!learn_line_shape(classes, line.size(), shape))
                continue;
            LayoutTables tables;
            prepare_layout_tables(*path, shape, tables);
            Lemi424Values values;
            ASSERT_TRUE(has_shape(classes, line.size(), shape)) << field;
            ASSERT_TRUE(path->convert(shape, tables, window.data(), classes, values)) << field;
            const auto expected = std::bit_cast<std::uint32_t>(from_chars_float(field));
            for (const float value : {values.bx, values.by, values.bz, values.field10, values.field11, values.e1,
                                      values.e2, values.e3, values.e4, values.field16})
                ASSERT_EQ(std::bit_cast<std::uint32_t>(value), expected) << simd_level_name(level) << ": " << field;
        }
    }
}

TEST(Lemi424FastPath, EveryPathGivesTheBitsOfFromCharsThroughAKeptShape)
{
    expect_same_bits_through_kept_shapes(plain_decimals(200000));
    expect_same_bits_through_kept_shapes(near_midpoints(20000));
}

TEST(Lemi424FastPath, ExactMidpointsAndSignedZerosRoundAsFromChars)
{
    const char *const fields[] = {"16777217", "16777219", "-16777217", "33554434", "33554438.0", "0.5",
                                  "-0", "-0.000", "+0", "0", "000000000000000000001.5", "1.000000000000000000001",
                                  "99999999999999.9", "123456789012345", "1234567890123456", "0.00000001",
                                  "0.000000001", "45215.435", "-40.317", "1.", ".5", "-.5", "4.5E4",
                                  "-4.5e-1", "1D2", "+2d0"};
    for (const char *field : fields)
        expect_same_bits(field);
}

TEST(Lemi424FastPath, IntegerFieldsAgreeWithTheGeneralConversion)
{
    const char *const fields[] = {"0",      "-0",        "+7",         "32767",  "32768",         "-32768",
                                  "-32769", "000032767", "0000032767", "999999999", "1234567890", "+-1",
                                  "-",      "12.",       "1e2",        "2023"};
    for (const char *field : fields) {
        std::int16_t expected = -1;
        const bool converts = parse_number(field, expected).ok();
        Lemi424Values values;
        values.year = -1;
        EXPECT_EQ(read_lemi424_values(field, values).ok(), converts) << field;
        if (converts) {
            EXPECT_EQ(values.year, expected) << field;
        }
    }
}

} // namespace
} // namespace lemi
