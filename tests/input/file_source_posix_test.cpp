/*
 * Tries FileSource on a missing file and on things that are not regular files, and checks that the
 * refusals leave no descriptor open.
 */
#include "input/file_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/temp_dir.h"
#include "support/whole_path.h"

namespace lemi {
namespace {

TEST(FileSourceTest, OpensOnlyRegularFiles)
{
    test::TempDir dir;
    const int before = test::open_descriptor_count();
    FileSource file;
    EXPECT_FALSE(open_whole_path(file, dir.path().string())) << "a directory";
    EXPECT_FALSE(open_whole_path(file, (dir.path() / "missing.b01").string()));
    const auto fifo = (dir.path() / "pipe.txt").string();
    // Nothing in this test opens the other end, so a plain blocking open for reading would wait
    // here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(open_whole_path(file, fifo)) << "a FIFO would block the host";
    EXPECT_FALSE(open_whole_path(file, "/dev/zero")) << "a device never ends";
    EXPECT_EQ(test::open_descriptor_count(), before);
}

} // namespace
} // namespace lemi
