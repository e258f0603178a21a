/*
 * Runs complete imports through a fake host and compares the calls it recorded with an expected
 * list that has one entry per file. The fixture initialises the host, writes files to a temporary
 * folder and passes their names in a plan. Names are handed over unsorted, while the expected
 * entries stand in byte order of the names. Descriptor counts taken before and after an import
 * show whether a file was left open.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "boundary/expected_calls.h"
#include "boundary/host_calls.h"
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"

namespace lemi::test {
namespace {

class PluginImport : public ::testing::Test {
  protected:
    // ASSERT instead of EXPECT: a fatal failure in SetUp keeps the test body from running on a
    // host that did not initialise.
    void SetUp() override { ASSERT_EQ(host.init(), 0); }

    // Imports the named files from the temporary folder. Clearing first leaves host.calls() with
    // this import alone, so a test can import repeatedly and compare each run with the same list.
    ImportOutcome import(const std::vector<std::string> &names)
    {
        ImportPlan plan;
        plan.base_directory = folder.path().string();
        plan.file_names.assign(names.begin(), names.end());
        host.clear_calls();
        return host.import(plan);
    }

    // Declared before host, so it is constructed first and destroyed last.
    TempDir folder;
    FakeHost host{shared_plugin().exports()};
};

TEST_F(PluginImport, SeveralStationsAndDaysOfBothKinds)
{
    // 70 records of 16 seconds cover 1120 seconds, so this recording ends at 2015-07-24 00:03:40,
    // exactly where b starts. That is what makes b a continuation.
    const Lemi417Fixture a{.station = 12, .start = {2015, 7, 23, 23, 45, 0}, .records = 70};
    const Lemi417Fixture b{.station = 12, .start = later(a.start, 70 * 16), .records = 61,
                           .e_factor = {10, 0, 1, 255}, .seed = 1};
    // Same station, but it starts more than 23 hours after b ends, so it counts as a new
    // recording.
    const Lemi417Fixture c{.station = 12, .start = {2015, 7, 25, 0, 0, 0}, .records = 3, .gps_status = 'V', .seed = 2};
    const Lemi417Fixture d{.station = 5, .start = {2015, 7, 23, 23, 45, 0}, .records = 20,
                           .e_factor = {0, 100, 200, 255}, .latitude = {33, 51, 0, 0}, .lat_hemisphere = 'S',
                           .longitude = {1, 20, 30, 50, 0}, .lon_hemisphere = 'W', .elevation = -100,
                           .seed = 3, .extra_bytes = 100};
    const Lemi417Fixture e{.station = 31, .start = {2015, 7, 24, 12, 0, 0}, .records = 1, .gps_status = 1, .seed = 4};
    // 600 lines, one a second, run from 23:50:00 to midnight, where g starts. g continues f even
    // though its lines end differently.
    const Lemi424Fixture f{.start = {2015, 7, 23, 23, 50, 0}, .lines = 600};
    const Lemi424Fixture g{.start = {2015, 7, 24, 0, 0, 0}, .lines = 1000, .seed = 1, .line_end = "\r\n"};
    const Lemi424Fixture h{.start = {2015, 7, 26, 0, 0, 0}, .lines = 50, .fields = 15, .seed = 2};
    const Lemi424Fixture i{.start = {2015, 7, 27, 0, 0, 0}, .lines = 30, .fields = 13, .seed = 3};
    // b continues a's recording with factors of its own: its rows take them, as its counts mean.
    folder.write("L12_0723.b01", lemi417_bytes(a));
    folder.write("L12_0724.b02", lemi417_bytes(b));
    folder.write("L12_0725.b03", lemi417_bytes(c));
    folder.write("L5_0723.b01", lemi417_bytes(d));
    folder.write("L31_0724.b01", lemi417_bytes(e));
    folder.write("201507232350.txt", lemi424_text(f));
    folder.write("201507240000.txt", lemi424_text(g));
    folder.write("201507260000.txt", lemi424_text(h));
    folder.write("201507270000.txt", lemi424_text(i));
    // Five bytes of plain text under a .b01 name. The file keeps its place in the expected list,
    // with no blocks and an empty text, and the import still returns 0.
    folder.write("notes.b01", std::string("notes"));

    // In byte order digits come before 'L' and 'L' before 'n', and L12, L31 and L5 follow each
    // other because '1', '3' and '5' decide. A continuation has no header and the text "---", and
    // it uses up no number, so the recordings run from 1 to 7 across both kinds of file.
    const std::vector<ExpectedFile> expected{
        {{{header_block(recording_of(f)), lemi424_rows(f)}}, "Recording 1"},
        {{{std::nullopt, lemi424_rows(g)}}, "---"},
        {{{header_block(recording_of(h)), lemi424_rows(h)}}, "Recording 2"},
        {{{header_block(recording_of(i)), lemi424_rows(i)}}, "Recording 3"},
        {{{header_block(recording_of(a)), lemi417_rows(a)}}, "Recording 4"},
        {{{std::nullopt, lemi417_rows(b)}}, "---"},
        {{{header_block(recording_of(c)), lemi417_rows(c)}}, "Recording 5"},
        {{{header_block(recording_of(e)), lemi417_rows(e)}}, "Recording 6"},
        {{{header_block(recording_of(d)), lemi417_rows(d)}}, "Recording 7"},
        {{}, ""},
    };
    const std::vector<std::string> host_order{"notes.b01",        "L5_0723.b01",      "201507260000.txt",
                                              "L12_0724.b02",     "201507232350.txt", "L31_0724.b01",
                                              "201507270000.txt", "L12_0725.b03",     "201507240000.txt",
                                              "L12_0723.b01"};

    // Counted once the fixture files are written and before the first import, so a descriptor left
    // open by either round shows as a higher number.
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
        expected_text_file(dir + "/202010010000.TXT", "Recording 1"),
        expected_text_file(dir + "/202010020000.TXT", "Recording 2"),
        expected_text_file(dir + "/example_lemi.txt", "Recording 3"),
    };
    ImportPlan plan;
    plan.base_directory = dir;
    plan.file_names = {"example_lemi.txt", "202010020000.TXT", "202010010000.TXT"};
    const int descriptors = open_descriptor_count();
    // Calls the host directly, since the helper would point the plan at the temporary folder. No
    // import has run on this test's host before, so there are no earlier calls to clear.
    const ImportOutcome outcome = host.import(plan);
    EXPECT_EQ(outcome.result, 0);
    expect_calls(host.calls(), expected);
    // 1601510400 is 18536 days of 86400 seconds, 2020-10-01 00:00:00, the date in the first
    // expected file name. It pins the first header to a number that does not come from the support
    // code.
    EXPECT_EQ(header_start(host.calls_of(CallKind::put_header).at(0)), 1601510400);
    EXPECT_EQ(open_descriptor_count(), descriptors);
}

} // namespace
} // namespace lemi::test
