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
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(open_whole_path(file, fifo)) << "a FIFO would block the host";
    EXPECT_FALSE(open_whole_path(file, "/dev/zero")) << "a device never ends";
    EXPECT_EQ(test::open_descriptor_count(), before);
}

TEST(FileSourceTest, OpensPathsUpToTheSystemsLimitAndNoLonger)
{
    test::TempDir dir;
    const std::string file_path = dir.write("L12.b01", "x");
    const std::string folder = dir.path().string();
    // "./" steps lengthen the path and still name the same file.
    auto path_of_length = [&](std::size_t length) {
        std::string path = folder;
        while (path.size() + 2 + 8 <= length)
            path += "/.";
        path += std::string(length - path.size() - 8, '/') + "/L12.b01";
        return path;
    };
    FileSource file;
    for (std::size_t length : {std::size_t{1025}, path_capacity}) {
        ASSERT_EQ(path_of_length(length).size(), length);
        EXPECT_TRUE(open_whole_path(file, path_of_length(length))) << length;
    }
    EXPECT_FALSE(open_whole_path(file, path_of_length(path_capacity + 1))) << "a longer path is never cut to another";
    EXPECT_TRUE(open_whole_path(file, file_path));
}

} // namespace
} // namespace lemi
