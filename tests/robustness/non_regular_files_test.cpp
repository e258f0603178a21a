// A directory, a FIFO or a device under a data-file name is a file that cannot be opened:
// no hang, no endless read, no descriptor left open, through the exports and the probe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "robustness/robust_host.h"
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"

namespace lemi::test {
namespace {

// Each FIFO is held open for writing, so that a reader of it would wait for data for ever.
class NonRegularFolder {
  public:
    NonRegularFolder()
    {
        std::filesystem::create_directory(folder.path() / "dir.b01");
        std::filesystem::create_directory(folder.path() / "dir.txt");
        for (const char *fifo : {"pipe.b01", "pipe.txt"}) {
            const std::string path = (folder.path() / fifo).string();
            if (mkfifo(path.c_str(), 0600) != 0)
                throw std::runtime_error("cannot make a FIFO");
            writers.push_back(open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
        }
        std::filesystem::create_symlink("/dev/zero", folder.path() / "zero.b01");
        std::filesystem::create_symlink("/dev/zero", folder.path() / "zero.txt");
    }
    NonRegularFolder(const NonRegularFolder &) = delete;
    NonRegularFolder &operator=(const NonRegularFolder &) = delete;
    ~NonRegularFolder()
    {
        for (const int writer : writers)
            close(writer);
    }

    const std::vector<std::string> names{"dir.b01", "dir.txt", "pipe.b01", "pipe.txt", "zero.b01", "zero.txt"};
    TempDir folder;
    std::vector<int> writers;
};

TEST(NonRegularFiles, AnImportSkipsThemLikeFilesThatCannotBeOpened)
{
    const NonRegularFolder files;
    ASSERT_TRUE(std::all_of(files.writers.begin(), files.writers.end(), [](int fd) { return fd >= 0; }));
    files.folder.write("L12_0723.b01", lemi417_bytes({.station = 12, .records = 3}));
    FakeHost host(loaded_plugin().exports());
    ASSERT_EQ(host.init(), 0);
    ImportPlan plan{.base_directory = files.folder.path().string()};
    plan.file_names.assign(files.names.begin(), files.names.end());
    plan.file_names.emplace_back("L12_0723.b01");

    const int before = open_descriptor_count();
    const ImportOutcome outcome = host.import(plan);
    EXPECT_EQ(open_descriptor_count(), before);

    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(host.calls_of(CallKind::put_header).size(), 1u);
    EXPECT_EQ(host.calls_of(CallKind::put_samples).size(), 1u);
    // The recognised file first, then the others by name, each reporting nothing.
    EXPECT_EQ(message_texts(host), (std::vector<std::string>{"Recording 1", "", "", "", "", "", ""}));
}

TEST(NonRegularFiles, TheProbeRecognisesNoneAndWritesNothing)
{
    const NonRegularFolder files;
    std::vector<std::string> paths{"/dev/zero", "/dev/null"};
    for (const std::string &name : files.names)
        paths.push_back((files.folder.path() / name).string());
    const PluginExports &plugin = loaded_plugin().exports();
    const int before = open_descriptor_count();
    for (const std::string &path : paths) {
        SCOPED_TRACE(path);
        char station[8] = "keep";
        std::int32_t start = 17;
        std::int32_t recognised = 23;
        EXPECT_EQ(plugin.probe(path.c_str(), station, sizeof station, &start, &recognised), 0);
        EXPECT_STREQ(station, "keep");
        EXPECT_EQ(start, 17);
        EXPECT_EQ(recognised, 23);
    }
    EXPECT_EQ(open_descriptor_count(), before);
}

} // namespace
} // namespace lemi::test
