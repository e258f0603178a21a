// Lines read through the kept shape of a line before must give, on every vector path, exactly
// what the exact scanner gives: the values, the result, the place after the fields and the
// field count, whatever the shapes do from line to line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "layout_reading.h"
#include "lemi424/line.h"
#include "lemi424/line_layout.h"
#include "support/simd_levels.h"

namespace lemi {
namespace {

// Every line of the text through a kept layout of each path and through the exact scanner.
void expect_read_as_exactly(const std::string &text)
{
    for (const SimdLevel level : runnable_simd_levels()) {
        Lemi424Values exact = values_before;
        Lemi424Values kept = values_before;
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

} // namespace
} // namespace lemi
