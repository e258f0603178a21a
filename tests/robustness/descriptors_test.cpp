// Every way out of an import or a probe closes the files it opened.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "robustness/robust_host.h"
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"

namespace lemi::test {
namespace {

// Good files of both kinds, one continuing another, and every kind of file the reader gives
// up on: empty, too few fields, a word where a number belongs, too short, cut off, not a
// regular file, missing.
std::vector<std::string> write_mixed_folder(const TempDir &folder)
{
    // The 1000 lines run from 00:00:00 to 00:16:39, and the file written with later() goes on at
    // 00:16:40. In the same way 70 records of 16 samples last 1120 seconds, the 18 minutes 40
    // seconds at which L12_0724.b01 starts.
    const Lemi424Fixture text{.start = {2023, 1, 5, 0, 0, 0}, .lines = 1000};
    folder.write("L12_0723.b01", lemi417_bytes({.station = 12, .records = 70}));
    folder.write("L12_0724.b01", lemi417_bytes({.station = 12, .start = {2015, 7, 23, 0, 18, 40}, .records = 3, .extra_bytes = 100}));
    folder.write("202301050000.txt", lemi424_text(text));
    folder.write("202301050016.txt", lemi424_text({.start = later(text.start, 1000), .lines = 10}));
    folder.write("empty.txt", "");
    folder.write("ten.txt", "2023 1 5 0 0 0 1 2 3 4\n");
    folder.write("word.txt", "2023 1 5 0 0 0 abc 2 3 4 5 6\n");
    folder.write("short.b01", std::vector<std::uint8_t>(31, 0));
    std::filesystem::create_directory(folder.path() / "dir.b01");
    // Nobody holds this FIFO open for writing, so a plain blocking open for reading would wait
    // here for ever.
    mkfifo((folder.path() / "pipe.txt").c_str(), 0600);
    return {"L12_0723.b01", "L12_0724.b01", "202301050000.txt", "202301050016.txt", "empty.txt",
            "ten.txt",      "word.txt",     "short.b01",        "dir.b01",          "pipe.txt",
            "missing.b01"};
}

// The numbers count from 1, and 0 means that the host never refuses or stops at that point.
struct HostAnswers {
    const char *what;
    int refuse_header_at = 0;
    int refuse_samples_at = 0;
    int stop_at_message = 0;
    bool with_callback = true;
};

// The same host serves the cases one after another, so each of its answers is set anew for every
// case. One left out would carry over from the case before.
TEST(OpenDescriptors, NoWayOutOfAnImportLeavesAFileOpen)
{
    const TempDir folder;
    const std::vector<std::string> names = write_mixed_folder(folder);
    const HostAnswers cases[] = {
        {.what = "every file read"},
        {.what = "first header refused", .refuse_header_at = 1},
        {.what = "third header refused", .refuse_header_at = 3},
        {.what = "first block refused", .refuse_samples_at = 1},
        {.what = "fourth block refused", .refuse_samples_at = 4},
        {.what = "stopped after the first file", .stop_at_message = 1},
        {.what = "stopped after the sixth file", .stop_at_message = 6},
        {.what = "no callback", .with_callback = false},
    };
    FakeHost host(loaded_plugin().exports(), {.keep_sample_values = false});
    ASSERT_EQ(host.init(), 0);
    ImportPlan plan{.base_directory = folder.path().string()};
    plan.file_names.assign(names.begin(), names.end());
    for (const HostAnswers &c : cases) {
        SCOPED_TRACE(c.what);
        host.options().refuse_header_at = c.refuse_header_at;
        host.options().refuse_samples_at = c.refuse_samples_at;
        host.options().stop_at_message = c.stop_at_message;
        plan.with_callback = c.with_callback;
        for (int round = 0; round < 3; ++round) {
            // Counted anew in each round, so a leak is reported in the round that caused it.
            // Repeating the import also covers one that starts from what the previous one left
            // behind.
            const int before = open_descriptor_count();
            host.clear_calls();
            host.import(plan);
            EXPECT_EQ(open_descriptor_count(), before) << "round " << round;
            // An import that gave up before reading would leave no file open either, so at least
            // one header must have arrived for the count to mean anything.
            EXPECT_FALSE(host.calls_of(CallKind::put_header).empty());
        }
    }
}

TEST(OpenDescriptors, NoProbeLeavesAFileOpen)
{
    const TempDir folder;
    const std::vector<std::string> names = write_mixed_folder(folder);
    const PluginExports &plugin = loaded_plugin().exports();
    // Taken after the plug-in is loaded, so that whatever loading opens is not counted against the
    // probes.
    const int before = open_descriptor_count();
    int recognised = 0;
    for (const std::string &name : names) {
        char station[16];
        std::int32_t start = 0;
        // The probe gives 1 for a file it recognises and 0 otherwise, so the sum is the number
        // recognised. ten.txt and word.txt count here because their first six fields are a valid
        // time, although an import gives up on them.
        recognised += plugin.probe((folder.path() / name).c_str(), station, sizeof station, &start, nullptr);
    }
    EXPECT_EQ(open_descriptor_count(), before);
    EXPECT_EQ(recognised, 6); // the four good files, and two that begin with six integers
}

} // namespace
} // namespace lemi::test
