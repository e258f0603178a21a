#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "time/civil_time.h"
#include "reader/reader_session.h"

namespace lemi::reader_test {
namespace {

const Seconds start = civil_to_seconds(2023, 1, 5, 12, 0, 0);

// Splits at white space only, which suits the generated lines; commas are not separators here.
std::vector<std::string> split(std::string_view text)
{
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// A line of the full layout cut to its first n fields.
std::string first_fields(Seconds time, std::size_t n)
{
    const std::vector<std::string> values = split(full_values);
    std::string fields;
    // The six date and time fields count towards n, so n = 10 leaves four values and n = 6 none.
    // Adding 6 to k instead of subtracting it from n avoids an unsigned wrap for small n.
    for (std::size_t k = 0; k + 6 < n && k < values.size(); ++k)
        fields += (k == 0 ? "" : " ") + values[k];
    return lemi424_line(time, fields);
}

// The full layout with Bx 90·i, so that the delivered Bx tells the line.
std::string full_counting_values(std::size_t i)
{
    // The rest starts with the blank after the first value, so the new number can be put straight
    // in front of it.
    const std::string_view rest = full_values.substr(full_values.find(' '));
    return std::to_string(90 * i) + std::string(rest);
}

// Nothing checks i here, so callers must first make sure that the rows are there.
std::vector<float> row_of(const std::vector<float> &rows, std::size_t i)
{
    return {rows.begin() + static_cast<std::ptrdiff_t>(i * sample_channels),
            rows.begin() + static_cast<std::ptrdiff_t>((i + 1) * sample_channels)};
}

// Written as float divisions, so that they round as the reader's own results do.
const std::vector<float> full_row{500.0f, -50.0f, 9.0f / 90.0f, 1.0f, -0.25f, 0.5f / 1000.0f, 2.5f};
const std::vector<float> full_row_without_e{500.0f, -50.0f, 9.0f / 90.0f, 0.0f, 0.0f, 0.0f, 0.0f};

TEST(Lemi424Reading, TheFirstLineDecidesTheLayoutOfTheWholeFile)
{
    struct LayoutCase {
        std::size_t first_line_fields;
        bool accepted;
        bool electric;
        bool position;
    } const cases[] = {
        {10, false, false, false}, {11, true, false, false}, {13, true, false, false},
        {15, true, true, false},   {22, true, true, false},  {23, true, true, true},
        {24, true, true, true},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.first_line_fields);
        ReaderSession session;
        const std::string text = first_fields(start, c.first_line_fields) + first_fields(start + 1, 24);
        const std::string status = session.read(text);
        if (!c.accepted) {
            EXPECT_EQ(status, status_of(""));
            EXPECT_TRUE(session.sink.calls.empty());
            continue;
        }
        const auto headers = session.sink.headers();
        ASSERT_EQ(headers.size(), 1u);
        const RecordingStart expected =
            c.position ? lemi424_recording(start, 5027.1234, 3031.5, 123.0) : lemi424_recording(start);
        EXPECT_EQ(received_header(*headers[0]), expected_header(expected));
        ASSERT_EQ(session.sink.block_sizes(), std::vector<std::int32_t>{2});
        const std::vector<float> rows = session.sink.all_rows();
        EXPECT_EQ(row_of(rows, 1), c.electric ? full_row : full_row_without_e);
        EXPECT_EQ(session.state->continuity.last_second, Seconds{start + 1});
    }
}

// Only capital N and E are positive; 'n' and 'x' give minus signs. Status 0 still counts as valid,
// while -1 sets all three values to zero.
TEST(Lemi424Reading, ThePositionTakesItsSignsFromTheHemispheresAndANegativeStatusVoidsIt)
{
    struct PositionCase {
        std::string position;
        double latitude, longitude, elevation;
    } const cases[] = {
        {"123.0 5027.1234 N 03031.5000 E 1 7 0.0", 5027.1234, 3031.5, 123.0},
        {"-7.5 3351.5 S 12030.5 W 0 7 0.0", -3351.5, -12030.5, -7.5},
        {"123.0 5027.1234 n 03031.5000 x 1 7 0.0", -5027.1234, -3031.5, 123.0},
        {"123.0 5027.1234 N 03031.5000 E -1 7 0.0", 0.0, 0.0, 0.0},
    };
    for (const PositionCase &c : cases) {
        SCOPED_TRACE(c.position);
        ReaderSession session;
        // Six time fields and ten values come first, so the position begins at field 17 and its
        // status is field 22.
        session.read(lemi424_line(start, "1 2 3 4 5 6 7 8 9 10 " + c.position));
        const auto headers = session.sink.headers();
        ASSERT_EQ(headers.size(), 1u);
        EXPECT_EQ(received_header(*headers[0]),
                  expected_header(lemi424_recording(start, c.latitude, c.longitude, c.elevation)));
    }
}

TEST(Lemi424Reading, SeparatorsAndLineEndsDoNotChangeWhatIsRead)
{
    const std::string plain = lemi424_lines(start, 3, full_counting_values);
    auto replaced = [&](char from, std::string_view to) {
        std::string text;
        for (const char c : plain)
            text += c == from ? std::string(to) : std::string(1, c);
        return text;
    };
    const std::pair<const char *, std::string> variants[] = {
        {"commas", replaced(' ', ",")},
        {"tabs", replaced(' ', "\t")},
        {"mixed runs", replaced(' ', " ,\t ")},
        {"CR LF", replaced('\n', "\r\n")},
        {"blanks before CR LF", replaced('\n', "   \r\n")},
        {"no line end at the end", plain.substr(0, plain.size() - 1)},
    };
    ReaderSession reference;
    reference.read(plain);
    for (const auto &[what, text] : variants) {
        SCOPED_TRACE(what);
        ReaderSession session;
        session.read(text);
        ASSERT_EQ(session.sink.calls.size(), 2u);
        EXPECT_EQ(received_header(*session.sink.headers()[0]), received_header(*reference.sink.headers()[0]));
        EXPECT_EQ(session.sink.all_rows(), reference.sink.all_rows());
        EXPECT_EQ(session.state->continuity.last_second, Seconds{start + 2});
    }
    EXPECT_EQ(row_of(reference.sink.all_rows(), 2)[0], 2.0f);
}

TEST(Lemi424Reading, OnlyTheFirst512CharactersOfALineCount)
{
    // Fields 12 to 15 past character 512: the first line has 11 fields, so no E values.
    std::string first = first_fields(start, 11);
    first.pop_back();
    first.resize(512, ' ');
    first += "1000 1000 1000 1000\n";
    // A later line of 100000 characters whose tail would not convert.
    std::string long_line = lemi424_line(start + 1, counting_values(1), "");
    long_line.resize(100000, ' ');
    long_line += "abc\n";
    const std::string text = first + long_line + lemi424_line(start + 2, counting_values(2));

    ReaderSession session;
    session.read(text);
    const std::vector<float> rows = session.sink.all_rows();
    ASSERT_EQ(session.sink.block_sizes(), std::vector<std::int32_t>{3});
    EXPECT_EQ(row_of(rows, 0), full_row_without_e);
    EXPECT_EQ(row_of(rows, 1), (std::vector<float>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row_of(rows, 2), (std::vector<float>{2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(session.state->continuity.last_second, Seconds{start + 2});
}

// A later line that does not convert costs its own second: the good lines after it start a
// new recording at their logged second.
TEST(Lemi424Reading, AValueThatDoesNotConvertCostsItsLineOrVoidsTheFileOnTheFirstLine)
{
    struct ErrorCase {
        const char *what;
        std::string text;
        std::vector<std::int32_t> blocks; // one per recording; none: the file yields nothing
        Seconds last = 0;                 // after start
    } const cases[] = {
        {"a word on the first line", lemi424_line(start, "abc -3.2 45000.0 20.1 19.8"), {}},
        {"a bad position field on the first line",
         lemi424_line(start, "1 2 3 4 5 6 7 8 9 10 123.0 5027.1234 N 03031.5000 E x 7 0.0"), {}},
        {"a zero byte on the first line", lemi424_line(start, std::string("1 2\0 3 4 5", 10)), {}},
        {"a word on line 6",
         counting_lines(start, 5) + lemi424_line(start + 5, "abc 0 0 0 0") + counting_lines(start + 6, 4), {5, 4}, 9},
        {"a year beyond int16 on line 3",
         counting_lines(start, 2) + "40000 1 5 12 0 2 1 2 3 4 5\n" + counting_lines(start + 3, 4), {2, 4}, 6},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.what);
        ReaderSession session;
        const std::string status = session.read(c.text);
        if (c.blocks.empty()) {
            EXPECT_EQ(status, status_of(""));
            EXPECT_TRUE(session.sink.calls.empty());
            EXPECT_EQ(session.state->continuity.last_second, std::nullopt);
            continue;
        }
        EXPECT_EQ(session.sink.headers().size(), c.blocks.size());
        EXPECT_EQ(session.sink.block_sizes(), c.blocks);
        EXPECT_EQ(session.state->continuity.last_second, start + c.last);
        EXPECT_FALSE(session.report.sink_refused);
    }
}

// The second after the last of year 32767 lies beyond the 16-bit fields of a line: the line
// of year -32768 that a wrapped year would match starts a recording of its own.
TEST(Lemi424Reading, NoLineHoldsTheSecondAfterTheLastOfYear32767)
{
    ReaderSession session;
    session.read("32767 12 31 23 59 59 1 2 3 4 5\n-32768 1 1 0 0 0 1 2 3 4 5\n");
    EXPECT_EQ(session.sink.block_sizes(), (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(session.sink.headers().size(), 2u);
}

// A number far below float32's smallest is a reading of zero, not the end of the file.
TEST(Lemi424Reading, AValueTooSmallForFloatReadsAsZero)
{
    // -7E-46 is less than half of the smallest float, about 1.4e-45, so it rounds to a negative
    // zero.
    const std::string text = counting_lines(start, 1) + lemi424_line(start + 1, "1e-50 -7E-46 180 0 0 0 0 0 0 0") +
                             counting_lines(start + 2, 1);
    ReaderSession session;
    session.read(text);
    ASSERT_EQ(session.sink.block_sizes(), std::vector<std::int32_t>{3});
    const std::vector<float> row = row_of(session.sink.all_rows(), 1);
    EXPECT_EQ(row, (std::vector<float>{0, 0, 2, 0, 0, 0, 0}));
    // The comparison above treats -0 and 0 as equal, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(row[1]));
}

// A later line needs the fields of the first line, 16 at most: one with fewer is damage and costs
// its second; one with more than its first line gives no values the file uses.
TEST(Lemi424Reading, ALaterLineWithFewerFieldsThanTheFirstIsDamage)
{
    const struct {
        std::size_t first_fields, later_fields, samples;
    } cases[] = {
        {24, 16, 3}, {24, 15, 1}, {24, 9, 1}, {24, 6, 1}, {16, 16, 3}, {16, 15, 1},
        {15, 15, 3}, {15, 14, 1}, {13, 13, 3}, {13, 24, 3}, {13, 12, 1}, {11, 11, 3}, {11, 10, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.first_fields) + " then " + std::to_string(c.later_fields));
        ReaderSession session;
        const std::string text =
            first_fields(start, c.first_fields) + first_fields(start + 1, c.later_fields) + first_fields(start + 2, 24);
        session.read(text);
        const std::vector<std::int32_t> blocks = c.samples == 3 ? std::vector<std::int32_t>{3}
                                                                : std::vector<std::int32_t>{1, 1};
        ASSERT_EQ(session.sink.block_sizes(), blocks);
        EXPECT_EQ(session.sink.headers().size(), blocks.size());
        const std::vector<float> rows = session.sink.all_rows();
        if (c.samples == 3) {
            EXPECT_EQ(row_of(rows, 1), c.first_fields >= 15 ? full_row : full_row_without_e);
        }
        EXPECT_EQ(session.state->continuity.last_second, start + 2);
    }
}

// A line with nothing but blanks, tabs and a carriage return is no sample: the logger never
// measured that second.
TEST(Lemi424Reading, LinesWithoutAUsedPartAreSkippedEverywhere)
{
    const std::string one = lemi424_line(start, counting_values(0));
    const std::string two = lemi424_line(start + 1, counting_values(1));
    const std::string three = lemi424_line(start + 2, counting_values(2));
    const std::pair<const char *, std::string> cases[] = {
        {"an empty first line", "\n" + one + two + three},
        {"blank, tab and CR lines first", "   \n\t\n\r\n \t \r\n" + one + two + three},
        {"blank lines between", one + "\n" + two + "    \r\n\t\n" + three},
        {"blank lines at the end", one + two + three + "\n  \n\r\n"},
        {"a blank last line without a line end", one + two + three + "   "},
    };
    for (const auto &[what, text] : cases) {
        SCOPED_TRACE(what);
        ReaderSession session;
        session.read(text);
        const auto headers = session.sink.headers();
        ASSERT_EQ(headers.size(), 1u);
        EXPECT_EQ(received_header(*headers[0]), expected_header(lemi424_recording(start)));
        ASSERT_EQ(session.sink.block_sizes(), std::vector<std::int32_t>{3});
        const std::vector<float> rows = session.sink.all_rows();
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(rows[i * sample_channels], static_cast<float>(i));
        EXPECT_EQ(session.state->continuity.last_second, Seconds{start + 2});
    }
    ReaderSession blank_only;
    EXPECT_EQ(blank_only.read("\n  \n\t\r\n"), status_of(""));
    EXPECT_TRUE(blank_only.sink.calls.empty());
}

TEST(Lemi424Reading, LinesGoToTheHostInBlocksOf960)
{
    struct BlocksCase {
        std::size_t lines;
        bool blank_after_each;
        std::vector<std::int32_t> blocks;
    } const cases[] = {
        {960, false, {960}},
        {961, false, {960, 1}},
        {1921, false, {960, 960, 1}},
        {961, true, {960, 1}},
    };
    for (const BlocksCase &c : cases) {
        SCOPED_TRACE(c.lines);
        ReaderSession session;
        const std::string text = counting_lines(start, c.lines, c.blank_after_each ? "\n\n" : "\n");
        session.read(text);
        EXPECT_EQ(session.sink.block_sizes(), c.blocks);
        const std::vector<float> rows = session.sink.all_rows();
        ASSERT_EQ(rows.size(), c.lines * sample_channels);
        for (std::size_t i = 0; i < c.lines; ++i) {
            ASSERT_EQ(rows[i * sample_channels], static_cast<float>(i)) << "line " << i;
            ASSERT_EQ(rows[i * sample_channels + 3], static_cast<float>(i)) << "line " << i;
        }
        EXPECT_EQ(session.state->continuity.last_second, start + c.lines - 1);
    }
}

TEST(Lemi424Reading, ValuesConvertToTheNearestFloatThenDivide)
{
    ReaderSession session;
    // Nine values after the six time fields make 15, just enough for the electric channels. The
    // fourth and fifth values are not delivered. 0.1 is rounded to float before the division, and
    // 3.4e38 lies just below the largest float.
    session.read(lemi424_line(start, "45000.0 -4.5e4 0.1 0 0 1000.0 1e3 -0.001 3.4e38"));
    EXPECT_EQ(session.sink.all_rows(),
              (std::vector<float>{500.0f, -500.0f, 0.1f / 90.0f, 1.0f, 1.0f, -0.001f / 1000.0f, 3.4e38f / 1000.0f}));
}

// The public recordings: every line 24 fields, the position on the first.
TEST(Lemi424Reading, RealRecordingsReadEndToEnd)
{
    struct RealCase {
        const char *file;
        Seconds first_time;
        double latitude, longitude, elevation;
        std::size_t lines;
        std::vector<std::pair<std::size_t, std::array<float, 7>>> lines_checked;
    } const cases[] = {
        {"202010010000.TXT", civil_to_seconds(2020, 10, 1, 0, 0, 0), 3404.83786, -10712.84430, 2203.0, 120,
         {{0, {23773.506f, 228.549f, 41840.909f, 147.730f, -104.576f, 198.558f, 25.659f}},
          {59, {23773.377f, 229.545f, 41840.937f, 146.148f, -107.809f, 196.909f, 22.427f}},
          {119, {23773.824f, 229.677f, 41840.909f, 145.143f, -108.399f, 195.921f, 21.829f}}}},
        {"202010020000.TXT", civil_to_seconds(2020, 10, 2, 0, 0, 0), 3404.83895, -10712.84456, 2200.5, 120,
         {{0, {23754.420f, 240.072f, 41842.335f, 140.298f, -57.903f, 210.920f, 16.131f}},
          {119, {23755.471f, 240.541f, 41842.374f, 139.680f, -57.846f, 210.376f, 16.237f}}}},
        {"example_lemi.txt", civil_to_seconds(2020, 10, 4, 0, 0, 0), 3404.83963, -10712.84474, 2199.0, 60,
         {{0, {23772.512f, 238.148f, 41845.187f, 142.134f, -45.060f, 213.787f, 8.224f}}}},
    };
    ReaderSession session;
    for (const RealCase &c : cases) {
        SCOPED_TRACE(c.file);
        session.sink.calls.clear();
        const std::string status = session.read_path(std::string(ZEL_REALDATA_DIR) + "/" + c.file, FileKind::lemi424);
        EXPECT_NE(status, status_of("---")); // a day apart: each file is a recording of its own
        const auto headers = session.sink.headers();
        ASSERT_EQ(headers.size(), 1u);
        EXPECT_EQ(received_header(*headers[0]),
                  expected_header(lemi424_recording(c.first_time, c.latitude, c.longitude, c.elevation)));
        EXPECT_EQ(session.sink.block_sizes(), std::vector<std::int32_t>{static_cast<std::int32_t>(c.lines)});
        const std::vector<float> rows = session.sink.all_rows();
        for (const auto &[line, text_values] : c.lines_checked) {
            std::vector<float> expected(text_values.begin(), text_values.end());
            for (std::size_t k = 0; k < 3; ++k)
                expected[k] /= 90.0f;
            for (std::size_t k = 3; k < 7; ++k)
                expected[k] /= 1000.0f;
            EXPECT_EQ(row_of(rows, line), expected) << "line " << line + 1;
        }
        EXPECT_EQ(session.state->continuity.last_second, c.first_time + c.lines - 1);
    }
}

TEST(Lemi424Reading, ARealRecordingWithCrLfLineEndsReadsTheSame)
{
    std::string text;
    {
        // Binary mode keeps the bytes as they are on disk; getline removes the line feed, and both
        // characters are then added back.
        std::ifstream in(std::string(ZEL_REALDATA_DIR) + "/202010020000.TXT", std::ios::binary);
        for (std::string line; std::getline(in, line);)
            text += line + "\r\n";
    }
    ReaderSession lf, crlf;
    lf.read_path(std::string(ZEL_REALDATA_DIR) + "/202010020000.TXT", FileKind::lemi424);
    crlf.read(text);
    EXPECT_EQ(crlf.sink.all_rows(), lf.sink.all_rows());
    // at(0) throws if there is no header, so two reads that both found nothing cannot pass as
    // equal.
    EXPECT_EQ(received_header(*crlf.sink.headers().at(0)), received_header(*lf.sink.headers().at(0)));
}

} // namespace
} // namespace lemi::reader_test
