// The shapes of lines and the vector paths that read lines of a shape, each against the exact
// scanner and against from_chars. Only builds with vector paths read lines by their shapes.
#include <gtest/gtest.h>

#include "base/simd_level.h"

#if LEMI_SIMD_BUILT >= 1

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "decimal_cases.h"
#include "input/buffered_input.h"
#include "layout_reading.h"
#include "lemi424/line.h"
#include "lemi424/line_layout_paths.h"
#include "lemi424/line_shape.h"
#include "support/simd_levels.h"

namespace lemi {
namespace {

// A line within its window and then bytes that would change it if they were read as its.
std::string with_window(const std::string &line) { return line + std::string(BufferedInput::line_window, '-'); }

// The paths this build and processor run, each with its classes of a line's bytes.
std::vector<const LayoutPath *> runnable_paths()
{
    std::vector<const LayoutPath *> paths;
    for (const SimdLevel level : runnable_simd_levels())
        if (layout_path(level) != nullptr && (paths.empty() || paths.back() != layout_path(level)))
            paths.push_back(layout_path(level));
    return paths;
}

ByteClasses classes_of(const LayoutPath &path, const std::string &line)
{
    const std::string bytes = with_window(line);
    ByteClasses classes;
    path.classify(bytes.data(), classes);
    return classes;
}

// The kept shape holds a field of at most eight digits; integers without a point.
TEST(Lemi424LineShape, HoldsLinesOfPlainShortDecimalsWithinTheWindow)
{
    const std::string time = "2023 01 05 08 00 00";
    const std::string reals = " 21147.380  1959.966 45215.435  28.07  19.80   -40.317    38.584   -39.435    38.661 12.89";
    const struct {
        const char *what;
        std::string line;
        bool holds;
        std::int32_t fields;
    } cases[] = {
        {"the logger's line", time + reals + " 380.0 4954.11980 N 02404.13142 E 12 2 0", true, 16},
        {"eleven fields", time + " 1.5 2.5 3.5 4 5", true, 11},
        {"eight digits", time + " 12345.678 .5 5. +1", true, 10},
        {"nine digits", time + " 123456.789", false, 0},
        {"an exponent", time + " 1.5e3", false, 0},
        {"a point in an integer", "2023 01 05 08.5 00 00", false, 0},
        {"a field past the window", time + std::string(120, ' ') + "1.5", false, 0},
        {"fields within the window and more past it", time + " 1" + std::string(120, ' ') + "1.5", false, 0},
        {"a word", time + " N", false, 0},
    };
    for (const LayoutPath *path : runnable_paths())
        for (const auto &c : cases) {
            LineShape shape;
            EXPECT_EQ(learn_line_shape(classes_of(*path, c.line), c.line.size(), shape), c.holds) << c.what;
            if (c.holds) {
                EXPECT_EQ(shape.fields, c.fields) << c.what;
            }
        }
}

// Every path reads a line of the shape it learnt from and tells lines of other shapes.
TEST(Lemi424LineShape, EveryPathReadsTheLinesOfItsShapeAndNoOthers)
{
    const std::string learnt = "2023 01 05 08 00 00 21147.380  1959.966 45215.435  28.07  19.80   -40.317    38.584 "
                               "  -39.435    38.661 12.89  380.0 4954.11980 N";
    const struct {
        const char *what;
        std::string line;
        bool shaped;
    } cases[] = {
        {"itself", learnt, true},
        {"other digits, signs in the slots, a tab for a blank",
         "2023\t12 31 23 59 59 21147.381 -1959.967 45215.435 -28.07 +19.80    40.317   -38.584    39.435   "
         "-38.661 12.89 ",
         true},
        {"values that lose leading digits, a sign in a leading digit's place",
         "2023 01 05 08 00 00   147.380   959.966 45215.435   8.07  -9.80    -0.317    38.584   -39.435     8.661 12.89 ",
         true},
        {"a leading digit after a blank", "2023 01 05 08 00 00 2 147.380  1959.966 45215.435  28.07  19.80   -40.317    38.584 "
                                          "  -39.435    38.661 12.89 ",
         false},
        {"a blank after a sign", "2023 01 05 08 00 00 21147.380  1959.966 45215.435  28.07  19.80   - 0.317    38.584 "
                                 "  -39.435    38.661 12.89 ",
         false},
        {"a field one digit longer", "2023 01 05 08 00 00 21147.3801 1959.966 45215.435  28.07  19.80   -40.317    38.584 "
                                     "  -39.435    38.661 12.89",
         false},
        {"a sign where a field's digits start", "2023 01 05 08 00 00 21147.380  -959.966 45215.435  28.07  19.80   "
                                                "-40.317    38.584   -39.435    38.661 12.89",
         false},
        {"a letter for a digit", "2023 01 05 08 00 00 21147.380  1959.966 45215.435  28.07  19.80   -40.317    38.584 "
                                 "  -39.435    38.661 12.8x",
         false},
        {"the line ends after the 16th field", "2023 01 05 08 00 00 21147.380  1959.966 45215.435  28.07  19.80   "
                                               "-40.317    38.584   -39.435    38.661 12.89",
         false},
    };
    for (const LayoutPath *path : runnable_paths()) {
        LineShape shape;
        ASSERT_TRUE(learn_line_shape(classes_of(*path, learnt), learnt.size(), shape));
        LayoutTables tables;
        prepare_layout_tables(*path, shape, tables);
        for (const auto &c : cases) {
            const ByteClasses classes = classes_of(*path, c.line);
            ASSERT_EQ(has_shape(classes, c.line.size(), shape), c.shaped) << c.what;
            Lemi424Values unused = values_before;
            ASSERT_EQ(path->read_kept(shape, tables, with_window(c.line).data(), c.line.size(), unused), c.shaped)
                << c.what;
            if (c.shaped) {
                Lemi424Values exact = values_before;
                Lemi424Values kept = values_before;
                ASSERT_TRUE(read_lemi424_values(c.line, exact).ok());
                ASSERT_TRUE(path->convert(shape, tables, with_window(c.line).data(), classes, kept));
                EXPECT_EQ(bits_of(kept), bits_of(exact)) << c.what;
            }
        }
    }
}

// Every path's read_kept against its masks and has_shape, on lines of the shape with one to
// three bytes changed to bytes of every class, at places of every kind: the same lines read,
// to the same values.
TEST(Lemi424LineShape, ReadingAKeptShapeAgreesWithTheComparisonOfMasks)
{
    const std::string learnt = "2023 01 05 08 00 00 21147.380  1959.966 45215.435  28.07  19.80   -40.317    38.584 "
                               "  -39.435    38.661 12.89  380.0 4954.11980 N";
    const std::string alphabet = "0123456789.+- \t,x\n";
    std::mt19937 random(24);
    for (const LayoutPath *path : runnable_paths()) {
        LineShape shape;
        ASSERT_TRUE(learn_line_shape(classes_of(*path, learnt), learnt.size(), shape));
        LayoutTables tables;
        prepare_layout_tables(*path, shape, tables);
        std::size_t read = 0;
        for (int trial = 0; trial < 20000; ++trial) {
            std::string line = learnt;
            for (int change = 0, changes = 1 + trial % 3; change < changes; ++change)
                line[random() % 130] = alphabet[random() % alphabet.size()];
            const std::string window = with_window(line);
            const ByteClasses classes = classes_of(*path, line);
            Lemi424Values by_masks = values_before;
            Lemi424Values kept = values_before;
            const bool expected =
                has_shape(classes, line.size(), shape) && path->convert(shape, tables, window.data(), classes, by_masks);
            ASSERT_EQ(path->read_kept(shape, tables, window.data(), line.size(), kept), expected) << line;
            EXPECT_EQ(bits_of(kept), bits_of(by_masks)) << line;
            read += expected ? 1 : 0;
        }
        EXPECT_GT(read, 2000u); // the changes keep many lines of the shape
    }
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
            std::string line = "2023 1 5 0 0 0 ";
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

} // namespace
} // namespace lemi

#endif
