/*
 * Turns a text recording into the calls an import of it should make, and compares such a list with
 * what was recorded. A file is split into fields, its lines become runs of scaled values, and the
 * runs are then flattened into header, sample and message calls between one begin and one end.
 * Rows gather in one buffer per file, which passes through runs that have no header of their own.
 * The check settles the sequence of kinds first, because everything after it pairs the two lists
 * by position.
 */
#include "boundary/expected_calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

#include "boundary/host_calls.h"
#include "support/lemi_fixtures.h"

namespace lemi::test {

namespace {

constexpr std::size_t channels = 7;
// A full block is 960 * 7 = 6720 values. As a multiple of 7, it ends on a sample boundary as long
// as the rows come in whole samples.
constexpr std::size_t block_values = 960 * channels;

// Compares bit patterns, so 0.0f and -0.0f differ while two NaNs with the same bits match. If one
// list is the beginning of the other, the result is the shorter length: sizes 7 and 14 give 7.
std::optional<std::size_t> first_difference(const std::vector<float> &a, const std::vector<float> &b)
{
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i]))
            return i;
    if (a.size() != b.size())
        return std::min(a.size(), b.size());
    return std::nullopt;
}

// Hands the gathered values over as one call and leaves the buffer ready for reuse. An empty
// buffer adds no call, so a header at the start of a file, or a file that ends on a full block,
// yields no call with zero samples.
void offer_block(std::vector<HostCall> &calls, std::vector<float> &block)
{
    if (block.empty())
        return;
    HostCall samples{.kind = CallKind::put_samples, .channel_count = static_cast<std::int32_t>(channels)};
    // Must come before the move below, which takes the values away. 14 values give 2 samples.
    samples.sample_count = static_cast<std::int32_t>(block.size() / channels);
    samples.values = std::move(block);
    calls.push_back(std::move(samples));
    // A moved-from vector has unspecified contents, so it is emptied before new rows go in.
    block.clear();
}

void add_file(std::vector<HostCall> &calls, const ExpectedFile &file)
{
    std::vector<float> block;
    for (const ExpectedRun &run : file.runs) {
        if (run.header) {
            // The buffered rows belong to the recording before this header, so they have to
            // precede it.
            offer_block(calls, block);
            calls.push_back({.kind = CallKind::put_header, .header = *run.header});
        }
        for (const float value : run.rows) {
            block.push_back(value);
            // Checked after each value: 1000 samples under one header leave here as 960, and the
            // last 40 follow after the loop.
            if (block.size() == block_values)
                offer_block(calls, block);
        }
    }
    offer_block(calls, block);
    calls.push_back({.kind = CallKind::message, .text = file.message});
}

// Does not depend on the locale. Text that cannot be converted leaves the zero set here, and
// characters after the number are ignored.
template <typename Number> Number number(const std::string &field)
{
    Number value{};
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

using Fields = std::vector<std::string>;

// Splits on any run of white space. Lines without a field are dropped here, so the positions in
// the result are the ones run_starts refers to. A file that cannot be opened gives an empty list.
std::vector<Fields> text_lines(const std::string &path)
{
    std::ifstream in(path);
    std::vector<Fields> lines;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Fields fields;
        for (std::string field; words >> field;)
            fields.push_back(field);
        if (!fields.empty())
            lines.push_back(fields);
    }
    return lines;
}

// Reads up to index 20, so a line that starts a run needs 21 fields; the other lines are read up
// to index 14.
std::vector<std::uint8_t> text_header(const Fields &first)
{
    ExpectedRecording recording;
    recording.file_kind = 2;
    recording.start_seconds = seconds_of({number<int>(first[0]), number<int>(first[1]), number<int>(first[2]),
                                          number<int>(first[3]), number<int>(first[4]), number<int>(first[5])});
    // The sign comes from the letter that follows the number: 12.5 with "N" stays 12.5, with
    // another letter it becomes -12.5.
    recording.latitude = number<double>(first[17]) * (first[18] == "N" ? 1 : -1);
    recording.longitude = number<double>(first[19]) * (first[20] == "E" ? 1 : -1);
    recording.elevation = number<float>(first[16]);
    return header_block(recording);
}

} // namespace

ExpectedFile expected_text_file(const std::string &path, const std::string &message,
                                const std::vector<std::size_t> &run_starts)
{
    const std::vector<Fields> lines = text_lines(path);
    ExpectedFile file{.message = message};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Fields &fields = lines[i];
        // run_starts has to contain 0 for a file with lines, because the rows below go to the last
        // run and one must already exist.
        if (std::find(run_starts.begin(), run_starts.end(), i) != run_starts.end())
            file.runs.push_back({.header = text_header(fields)});
        // These three and the four below make up the 7 values of a sample, in this order; fields 9
        // and 10 are skipped. A field of 45 becomes 0.5 here, and 1500 becomes 1.5 with the
        // divisor below.
        for (std::size_t f : {6u, 7u, 8u})
            file.runs.back().rows.push_back(number<float>(fields[f]) / 90.0f);
        for (std::size_t f : {11u, 12u, 13u, 14u})
            file.runs.back().rows.push_back(number<float>(fields[f]) / 1000.0f);
    }
    return file;
}

std::string read_text(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<HostCall> expected_calls(const std::vector<ExpectedFile> &files)
{
    std::vector<HostCall> calls{{.kind = CallKind::begin_import}};
    for (const ExpectedFile &file : files)
        add_file(calls, file);
    calls.push_back({.kind = CallKind::end_import});
    calls.push_back({.kind = CallKind::import_value});
    return calls;
}

void expect_calls(const std::vector<HostCall> &actual, const std::vector<ExpectedFile> &files)
{
    const std::vector<HostCall> expected = expected_calls(files);
    // Ends the function on a mismatch, so both lists have the same length and expected[i] exists
    // for each i below.
    ASSERT_EQ(kinds(actual), kinds(expected));
    std::int32_t file_index = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const HostCall &a = actual[i];
        const HostCall &e = expected[i];
        switch (e.kind) {
        case CallKind::put_header:
            EXPECT_EQ(a.header, e.header) << "header of call " << i;
            break;
        case CallKind::put_samples: {
            EXPECT_EQ(a.channel_count, 7) << "call " << i;
            EXPECT_EQ(a.sample_count, e.sample_count) << "call " << i;
            const auto difference = first_difference(a.values, e.values);
            EXPECT_FALSE(difference) << "call " << i << ", value " << difference.value_or(0) << ": "
                                     << a.values[difference.value_or(0)] << " instead of "
                                     << e.values[difference.value_or(0)];
            break;
        }
        case CallKind::message:
            // Counts messages across the whole import, starting at 1, whether or not the file
            // brought a recording.
            EXPECT_EQ(a.file_index, ++file_index) << "call " << i;
            EXPECT_EQ(a.text, e.text) << "call " << i;
            break;
        default:
            break;
        }
    }
}

} // namespace lemi::test
