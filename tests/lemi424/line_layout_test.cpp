// Lines read through the kept shape of a line before must give, on every vector path, exactly
// what the exact scanner gives: the values, the result, the place after the fields and the
// field count, whatever the shapes do from line to line.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "input/buffered_input.h"
#include "layout_reading.h"
#include "lemi424/line.h"
#include "lemi424/line_layout.h"
#include "lemi424/line_shape.h"
#include "support/simd_levels.h"

namespace lemi {
namespace {

constexpr Lemi424Values before{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

std::vector<std::uint32_t> bits_of(const Lemi424Values &v)
{
    std::vector<std::uint32_t> bits;
    for (const std::int16_t i : {v.year, v.month, v.day, v.hour, v.minute, v.second})
        bits.push_back(static_cast<std::uint16_t>(i));
    for (const float f : {v.bx, v.by, v.bz, v.field10, v.field11, v.e1, v.e2, v.e3, v.e4, v.field16})
        bits.push_back(std::bit_cast<std::uint32_t>(f));
    return bits;
}

// Every line of the text through a kept layout of each path and through the exact scanner.
void expect_read_as_exactly(const std::string &text)
{
    for (const SimdLevel level : runnable_simd_levels()) {
        Lemi424Values exact = before;
        Lemi424Values kept = before;
        int number = 0;
        read_through_layout(text, level, [&](std::string_view line, LineLayout &layout) {
            ++number;
            std::int32_t exact_fields = -1;
            std::int32_t kept_fields = -1;
            const ParseResult exact_result = read_lemi424_values(line, exact, exact_fields);
            const ParseResult kept_result = layout.read(line, kept, kept_fields);
            const std::string where = std::string(simd_level_name(level)) + ", line " + std::to_string(number) +
                                      ": \"" + std::string(line) + '"';
            EXPECT_EQ(kept_result.ok(), exact_result.ok()) << where;
            EXPECT_EQ(kept_result.end - line.data(), exact_result.end - line.data()) << where;
            EXPECT_EQ(kept_fields, exact_fields) << where;
            EXPECT_EQ(bits_of(kept), bits_of(exact)) << where;
            return !::testing::Test::HasFailure();
        });
    }
}

// How a line writes its fields: the six integers zero-padded to their widths, the ten reals
// right-aligned in their widths with their decimals and whole digits, signed as asked.
struct LineForm {
    std::vector<int> integer_widths = {4, 2, 2, 2, 2, 2};
    std::vector<int> real_widths = {9, 9, 9, 6, 6, 9, 9, 9, 9, 5};
    std::vector<int> whole_digits = {5, 4, 5, 2, 2, 3, 2, 3, 2, 2};
    std::vector<int> decimals = {3, 3, 3, 2, 2, 3, 3, 3, 3, 2};
    double minus_share = 0.3; // of the reals
    bool whole_digits_vary = false; // from 1 to whole_digits, the column's width kept
    std::string separator = " ";
    std::string tail = " 380.0 4954.11980 N 02404.13142 E 12 2 0"; // the position fields
};

// whole digits, then a point and decimals digits unless decimals is negative.
std::string number_text(std::mt19937_64 &random, int whole, int decimals)
{
    std::string digits;
    for (int d = 0; d < whole + std::max(decimals, 0); ++d)
        digits += static_cast<char>('0' + (d == 0 && whole > 1 ? 1 + random() % 9 : random() % 10));
    return decimals < 0 ? digits : digits.substr(0, static_cast<std::size_t>(whole)) + "." +
                                       digits.substr(static_cast<std::size_t>(whole));
}

std::string padded(const std::string &text, int width)
{
    return std::string(static_cast<std::size_t>(width > static_cast<int>(text.size()) ? width - static_cast<int>(text.size()) : 0),
                       ' ') +
           text;
}

std::string line_of(std::mt19937_64 &random, const LineForm &form)
{
    std::string line;
    for (const int width : form.integer_widths) {
        std::string digits = number_text(random, width, -1);
        line += (line.empty() ? "" : form.separator) + digits;
    }
    std::uniform_real_distribution<double> share(0.0, 1.0);
    for (std::size_t k = 0; k < form.real_widths.size(); ++k) {
        const std::string sign = share(random) < form.minus_share ? "-" : "";
        const int whole = form.whole_digits_vary ? 1 + static_cast<int>(random() % static_cast<unsigned>(form.whole_digits[k]))
                                                 : form.whole_digits[k];
        line += form.separator + padded(sign + number_text(random, whole, form.decimals[k]), form.real_widths[k]);
    }
    return line + form.tail;
}

// A form of random widths, digits and decimals, from one digit to nine (past the kept shape's
// eight) and from none to eight decimals.
LineForm random_form(std::mt19937_64 &random)
{
    LineForm form;
    for (std::size_t k = 0; k < form.real_widths.size(); ++k) {
        form.whole_digits[k] = static_cast<int>(random() % 7);
        form.decimals[k] = static_cast<int>(random() % 5) - (form.whole_digits[k] == 0 ? 0 : 1);
        if (form.whole_digits[k] + form.decimals[k] == 0)
            form.whole_digits[k] = 1;
        form.real_widths[k] = form.whole_digits[k] + form.decimals[k] + static_cast<int>(random() % 4);
    }
    form.separator = random() % 4 == 0 ? "\t" : " ";
    return form;
}

std::string text_of(const std::vector<std::string> &lines, const char *line_end)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + line_end;
    return text;
}

TEST(Lemi424LineLayout, AShapeKeptForAWholeFileReadsAsTheExactScanner)
{
    std::mt19937_64 random(1);
    std::vector<std::string> lines;
    for (int k = 0; k < 2000; ++k)
        lines.push_back(line_of(random, LineForm{}));
    expect_read_as_exactly(text_of(lines, "\r\n"));
}

TEST(Lemi424LineLayout, ShapesThatChangeEveryLineEveryOtherLineOrOnceReadAsTheExactScanner)
{
    std::mt19937_64 random(2);
    std::vector<std::string> every_line, every_other_line, once;
    const LineForm first = random_form(random);
    const LineForm second = random_form(random);
    for (int k = 0; k < 3000; ++k) {
        every_line.push_back(line_of(random, random_form(random)));
        every_other_line.push_back(line_of(random, k % 2 == 0 ? first : second));
        once.push_back(line_of(random, k < 1500 ? first : second));
    }
    for (const auto *lines : {&every_line, &every_other_line, &once}) {
        expect_read_as_exactly(text_of(*lines, "\n"));
        expect_read_as_exactly(text_of(*lines, "\r\n"));
    }
}

// Right-aligned columns whose values change sign, also with a plus, keep the line's shape:
// the byte before a number holds its sign or a blank.
TEST(Lemi424LineLayout, ColumnsThatChangeSignReadAsTheExactScanner)
{
    std::mt19937_64 random(3);
    LineForm form;
    form.minus_share = 0.5;
    std::vector<std::string> lines;
    for (int k = 0; k < 2000; ++k) {
        std::string line = line_of(random, form);
        if (k % 7 == 0) {
            const std::size_t blank = line.find("  ");
            if (blank != std::string::npos)
                line[blank + 1] = '+';
        }
        lines.push_back(line);
    }
    expect_read_as_exactly(text_of(lines, "\n"));
}

// Right-aligned columns whose values lose and gain leading digits keep the line's shape too.
TEST(Lemi424LineLayout, ColumnsThatChangeWidthReadAsTheExactScanner)
{
    std::mt19937_64 random(8);
    LineForm form;
    form.whole_digits_vary = true;
    form.minus_share = 0.4;
    std::vector<std::string> lines;
    for (int k = 0; k < 3000; ++k)
        lines.push_back(line_of(random, form));
    expect_read_as_exactly(text_of(lines, "\r\n"));
}

// The shape covers the first 128 bytes: a line whose 16 fields and the separator after them
// fill them exactly, and lines that differ from it at byte 127 (inside) or 128 (outside).
TEST(Lemi424LineLayout, ChangesAtTheWindowsEdgeReadAsTheExactScanner)
{
    std::mt19937_64 random(4);
    LineForm form;
    form.minus_share = 0.0;
    form.tail = "";
    std::string head = line_of(random, form);
    const std::size_t sixteenth_end = 127; // its separator is byte 127, the window's last
    const std::string widened = head.substr(0, head.rfind(' ')) +
                                std::string(sixteenth_end - head.size(), ' ') + head.substr(head.rfind(' '));
    ASSERT_EQ(widened.size(), sixteenth_end);
    std::vector<std::string> lines;
    for (int k = 0; k < 300; ++k) {
        // Each change follows two lines of the shape as learnt, which it meets kept.
        std::string line = widened + " 5 6";
        switch (k % 3 == 2 ? 1 + k / 3 % 3 : 0) {
        case 1: // byte 127 a digit: the 16th field goes on into byte 128, past the window
            line[sixteenth_end] = '7';
            break;
        case 2: // byte 128, past the window, changes: the shape still holds
            line[sixteenth_end + 1] = '-';
            break;
        case 3: // the 16th field ends exactly at the window's end, with the line
            line = widened;
            break;
        }
        lines.push_back(line);
    }
    expect_read_as_exactly(text_of(lines, "\n"));
}

// The logger's full lines are longer than 128 bytes; with wide columns the 16 fields, too.
TEST(Lemi424LineLayout, LinesLongerThanTheWindowReadAsTheExactScanner)
{
    std::mt19937_64 random(5);
    LineForm wide;
    wide.real_widths = {14, 14, 14, 14, 14, 14, 14, 14, 14, 14};
    std::vector<std::string> lines;
    for (int k = 0; k < 1000; ++k)
        lines.push_back(line_of(random, k < 500 ? LineForm{} : wide));
    expect_read_as_exactly(text_of(lines, "\r\n"));
}

// Tabs, commas and runs of separators between the fields, which one shape holds whatever the
// separator; lines with fewer fields, trailing blanks and lines of only blanks.
TEST(Lemi424LineLayout, TabsCommasAndShortLinesReadAsTheExactScanner)
{
    std::mt19937_64 random(6);
    std::vector<std::string> lines;
    LineForm form;
    form.tail = "";
    for (int k = 0; k < 1200; ++k) {
        std::string line = line_of(random, form);
        for (char &c : line)
            if (c == ' ' && random() % 3 == 0)
                c = random() % 2 == 0 ? '\t' : ',';
        if (k % 300 >= 200)
            line = line.substr(0, line.find('.') + 3) + (k % 2 == 0 ? "   " : "");
        if (k % 97 == 0)
            line = " \t ";
        lines.push_back(line);
    }
    expect_read_as_exactly(text_of(lines, "\r\n"));
}

// Damage inside a kept shape: a flipped byte anywhere; five-digit years, most beyond int16.
TEST(Lemi424LineLayout, DamagedLinesOfAKeptShapeReadAsTheExactScanner)
{
    std::mt19937_64 random(7);
    const char replacements[] = {'X', '.', '-', '+', ' ', ',', '\t', '\r', '\0', 'e', 'D', '9'};
    LineForm five_digit_years;
    five_digit_years.integer_widths[0] = 5;
    std::vector<std::string> lines;
    for (int k = 0; k < 4000; ++k) {
        std::string line = line_of(random, k < 3000 ? LineForm{} : five_digit_years);
        if (k % 3 == 0)
            line[random() % line.size()] = replacements[random() % sizeof replacements];
        lines.push_back(line);
    }
    expect_read_as_exactly(text_of(lines, "\n"));
}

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
            if (c.shaped) {
                Lemi424Values exact = before;
                Lemi424Values kept = before;
                ASSERT_TRUE(read_lemi424_values(c.line, exact).ok());
                ASSERT_TRUE(path->convert(shape, tables, with_window(c.line).data(), classes, kept));
                EXPECT_EQ(bits_of(kept), bits_of(exact)) << c.what;
            }
        }
    }
}

} // namespace
} // namespace lemi
