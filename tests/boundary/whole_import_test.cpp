#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "boundary/host_calls.h"
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"

namespace lemi::test {
namespace {

// What one file of an import must bring to the host, in catalogue order.
struct ExpectedFile {
    std::optional<std::vector<std::uint8_t>> header{}; // a new recording's block
    std::vector<float> rows{};                         // 7 values per sample
    std::string message{};
};

constexpr std::size_t block_values = 960 * 7;

std::optional<std::size_t> first_difference(const std::vector<float> &a, const std::vector<float> &b)
{
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i]))
            return i;
    if (a.size() != b.size())
        return std::min(a.size(), b.size());
    return std::nullopt;
}

std::vector<HostCall> expected_calls(const std::vector<ExpectedFile> &files)
{
    std::vector<HostCall> calls{{.kind = CallKind::begin_import}};
    for (const auto &file : files) {
        if (file.header)
            calls.push_back({.kind = CallKind::put_header, .header = *file.header});
        for (std::size_t first = 0; first < file.rows.size(); first += block_values) {
            const std::size_t last = std::min(first + block_values, file.rows.size());
            HostCall block{.kind = CallKind::put_samples, .channel_count = 7};
            block.sample_count = static_cast<std::int32_t>((last - first) / 7);
            block.values.assign(file.rows.begin() + static_cast<std::ptrdiff_t>(first),
                                file.rows.begin() + static_cast<std::ptrdiff_t>(last));
            calls.push_back(std::move(block));
        }
        calls.push_back({.kind = CallKind::message, .text = file.message});
    }
    calls.push_back({.kind = CallKind::end_import});
    calls.push_back({.kind = CallKind::import_value});
    return calls;
}

void expect_calls(const std::vector<HostCall> &actual, const std::vector<ExpectedFile> &files)
{
    const std::vector<HostCall> expected = expected_calls(files);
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
            EXPECT_EQ(a.file_index, ++file_index) << "call " << i;
            EXPECT_EQ(a.text, e.text) << "call " << i;
            break;
        default:
            break;
        }
    }
}

template <typename Number> Number number(const std::string &field)
{
    Number value{};
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

// A plain reading of a well-formed LEMI-424 file of full lines, for files the tests did not write.
ExpectedFile expected_text_recording(const std::string &path, const std::string &message)
{
    std::ifstream in(path);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string field; words >> field;)
            fields.push_back(field);
        if (!fields.empty())
            lines.push_back(fields);
    }
    const auto &first = lines.at(0);
    ExpectedRecording recording;
    recording.file_kind = 2;
    recording.start_seconds = seconds_of({number<int>(first[0]), number<int>(first[1]), number<int>(first[2]),
                                          number<int>(first[3]), number<int>(first[4]), number<int>(first[5])});
    recording.latitude = number<double>(first[17]) * (first[18] == "N" ? 1 : -1);
    recording.longitude = number<double>(first[19]) * (first[20] == "E" ? 1 : -1);
    recording.elevation = number<float>(first[16]);

    ExpectedFile file{.header = header_block(recording), .message = message};
    for (const auto &fields : lines) {
        for (std::size_t f : {6u, 7u, 8u})
            file.rows.push_back(number<float>(fields[f]) / 90.0f);
        for (std::size_t f : {11u, 12u, 13u, 14u})
            file.rows.push_back(number<float>(fields[f]) / 1000.0f);
    }
    return file;
}

class PluginImport : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(host.init(), 0); }

    ImportOutcome import(const std::vector<std::string> &names)
    {
        ImportPlan plan;
        plan.base_directory = folder.path().string();
        plan.file_names.assign(names.begin(), names.end());
        host.clear_calls();
        return host.import(plan);
    }

    TempDir folder;
    FakeHost host{shared_plugin().exports()};
};

TEST_F(PluginImport, SeveralStationsAndDaysOfBothKinds)
{
    const Lemi417Fixture a{.station = 12, .start = {2015, 7, 23, 23, 45, 0}, .records = 70};
    const Lemi417Fixture b{.station = 12, .start = later(a.start, 70 * 16), .records = 61,
                           .e_factor = {10, 0, 1, 255}, .seed = 1};
    const Lemi417Fixture c{.station = 12, .start = {2015, 7, 25, 0, 0, 0}, .records = 3, .gps_status = 'V', .seed = 2};
    const Lemi417Fixture d{.station = 5, .start = {2015, 7, 23, 23, 45, 0}, .records = 20,
                           .e_factor = {0, 100, 200, 255}, .latitude = {33, 51, 0, 0}, .lat_hemisphere = 'S',
                           .longitude = {1, 20, 30, 50, 0}, .lon_hemisphere = 'W', .elevation = -100,
                           .seed = 3, .extra_bytes = 100};
    const Lemi417Fixture e{.station = 31, .start = {2015, 7, 24, 12, 0, 0}, .records = 1, .gps_status = 1, .seed = 4};
    const Lemi424Fixture f{.start = {2015, 7, 23, 23, 50, 0}, .lines = 600};
    const Lemi424Fixture g{.start = {2015, 7, 24, 0, 0, 0}, .lines = 1000, .seed = 1, .line_end = "\r\n"};
    const Lemi424Fixture h{.start = {2015, 7, 26, 0, 0, 0}, .lines = 50, .fields = 15, .seed = 2};
    const Lemi424Fixture i{.start = {2015, 7, 27, 0, 0, 0}, .lines = 30, .fields = 13, .seed = 3};
    folder.write("L12_0723.b01", lemi417_bytes(a));
    folder.write("L12_0724.b02", lemi417_bytes(b));
    folder.write("L12_0725.b03", lemi417_bytes(c));
    folder.write("L5_0723.b01", lemi417_bytes(d));
    folder.write("L31_0724.b01", lemi417_bytes(e));
    folder.write("201507232350.txt", lemi424_text(f));
    folder.write("201507240000.txt", lemi424_text(g));
    folder.write("201507260000.txt", lemi424_text(h));
    folder.write("201507270000.txt", lemi424_text(i));
    folder.write("notes.b01", std::string("notes"));

    const std::vector<ExpectedFile> expected{
        {header_block(recording_of(f)), lemi424_rows(f), "Recording 1"},
        {std::nullopt, lemi424_rows(g), "---"},
        {header_block(recording_of(h)), lemi424_rows(h), "Recording 2"},
        {header_block(recording_of(i)), lemi424_rows(i), "Recording 3"},
        {header_block(recording_of(a)), lemi417_rows(a), "Recording 4"},
        {std::nullopt, lemi417_rows(b), "---"},
        {header_block(recording_of(c)), lemi417_rows(c), "Recording 5"},
        {header_block(recording_of(e)), lemi417_rows(e), "Recording 6"},
        {header_block(recording_of(d)), lemi417_rows(d), "Recording 7"},
        {std::nullopt, {}, ""},
    };
    const std::vector<std::string> host_order{"notes.b01",        "L5_0723.b01",      "201507260000.txt",
                                              "L12_0724.b02",     "201507232350.txt", "L31_0724.b01",
                                              "201507270000.txt", "L12_0725.b03",     "201507240000.txt",
                                              "L12_0723.b01"};

    const int descriptors = open_descriptor_count();
    for (int round = 1; round <= 2; ++round) {
        const ImportOutcome outcome = import(host_order);
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.import_value, 4711);
        EXPECT_TRUE(outcome.request_unchanged);
        // Every import starts afresh: the second gives the same calls as the first.
        expect_calls(host.calls(), expected);
        EXPECT_EQ(open_descriptor_count(), descriptors) << "round " << round;
    }
}

TEST_F(PluginImport, RealLemi424Recordings)
{
    const std::string dir = ZEL_REALDATA_DIR;
    const std::vector<ExpectedFile> expected{
        expected_text_recording(dir + "/202010010000.TXT", "Recording 1"),
        expected_text_recording(dir + "/202010020000.TXT", "Recording 2"),
        expected_text_recording(dir + "/example_lemi.txt", "Recording 3"),
    };
    ImportPlan plan;
    plan.base_directory = dir;
    plan.file_names = {"example_lemi.txt", "202010020000.TXT", "202010010000.TXT"};
    const int descriptors = open_descriptor_count();
    const ImportOutcome outcome = host.import(plan);
    EXPECT_EQ(outcome.result, 0);
    expect_calls(host.calls(), expected);
    EXPECT_EQ(header_start(host.calls_of(CallKind::put_header).at(0)), 1601510400);
    EXPECT_EQ(open_descriptor_count(), descriptors);
}

} // namespace
} // namespace lemi::test
