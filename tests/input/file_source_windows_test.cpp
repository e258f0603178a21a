#include "input/file_source.h"

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/special_files.h"
#include "support/temp_dir.h"
#include "support/whole_path.h"

namespace lemi {
namespace {

// What Windows reports for what a path opens for reading; FILE_TYPE_UNKNOWN when it opens
// nothing.
DWORD system_file_type(const std::string &path)
{
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FILE_TYPE_UNKNOWN;
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    return type;
}

std::string read_all(FileSource &file)
{
    std::string bytes(64, '\0');
    bytes.resize(file.read(reinterpret_cast<std::uint8_t *>(bytes.data()), bytes.size()));
    return bytes;
}

bool opens_file(std::string_view folder, std::string_view name, std::string_view content)
{
    const auto path = std::make_unique<SystemPath>();
    FileSource file;
    return build_path(*path, folder, name) && file.open(*path) && read_all(file) == content;
}

// Pipes and devices open for reading on Windows too, and would block the host or never end.
TEST(FileSourceTest, OpensOnlyDiskFiles)
{
    test::TempDir dir;
    const test::Pipe pipe(dir, "pipe.txt", 2); // one client for the system's look, one for the test
    const struct {
        const char *name;
        std::string path;
        DWORD system_type;
    } cases[] = {
        {"a folder", dir.path().string(), FILE_TYPE_UNKNOWN},
        {"a missing file", (dir.path() / "missing.b01").string(), FILE_TYPE_UNKNOWN},
        {"a pipe", pipe.path(), FILE_TYPE_PIPE},
        {"a device", std::string(test::device_path), FILE_TYPE_CHAR},
        {"a device by its DOS name", "NUL", FILE_TYPE_CHAR},
    };
    const int before = test::open_descriptor_count();
    for (const auto &c : cases) {
        EXPECT_EQ(system_file_type(c.path), c.system_type) << c.name;
        FileSource file;
        EXPECT_FALSE(open_whole_path(file, c.path)) << c.name;
    }
    EXPECT_EQ(test::open_descriptor_count(), before);
}

// A file is read as any program merely reads one: others may go on writing to it, rename it
// and delete it meanwhile.
TEST(FileSourceTest, OthersMayWriteRenameAndDeleteTheFileItReads)
{
    test::TempDir dir;
    const std::string first = dir.write("L12.b01", "abcd");
    const std::string renamed = (dir.path() / "L13.b01").string();
    FileSource file;
    ASSERT_TRUE(open_whole_path(file, first));
    std::ofstream(first, std::ios::binary | std::ios::app) << "ef";
    EXPECT_TRUE(MoveFileA(first.c_str(), renamed.c_str())) << GetLastError();
    EXPECT_TRUE(DeleteFileA(renamed.c_str())) << GetLastError();
    EXPECT_EQ(read_all(file), "abcdef");
    ASSERT_TRUE(file.rewind());
    EXPECT_EQ(read_all(file), "abcdef");
}

// The host's texts are in the ANSI code page: its name of a file is the one Windows' own ANSI
// calls give it, whatever the code page.
TEST(FileSourceTest, OpensTheFileWindowsAnsiCallsName)
{
    test::TempDir dir;
    const std::string folder = dir.path().string();
    const std::string name = "Stati\xF3n \xC4\xE9\xFF.txt";
    HANDLE out = CreateFileA((folder + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(out, "ansi", 4, &written, nullptr));
    CloseHandle(out);
    EXPECT_TRUE(opens_file(folder, name, "ansi"));
}

// In a folder longer than the plain calls take, and beside it, the name that opens is the one
// resolved_name gives: without trailing dots and blanks, unless the path is literal.
TEST(FileSourceTest, OpensTheNameResolvedNameGives)
{
    test::TempDir dir;
    const std::string short_folder = dir.path().string();
    std::string deep = short_folder;
    for (int level = 0; level < 3; ++level)
        deep += "\\" + std::string(100, static_cast<char>('a' + level));
    ASSERT_LT(short_folder.size() + 12, std::size_t{MAX_PATH});
    ASSERT_GT(deep.size(), std::size_t{MAX_PATH});
    // Only the wide calls take the literal form beyond MAX_PATH.
    std::filesystem::create_directories(L"\\\\?\\" + std::filesystem::path(deep).wstring());
    for (const std::string &folder : {short_folder, deep}) {
        const std::wstring file = L"\\\\?\\" + std::filesystem::path(folder + "\\L12.b01").wstring();
        std::ofstream(std::filesystem::path(file), std::ios::binary) << "L12";
    }
    for (const std::string &folder : {short_folder, deep, "\\\\?\\" + short_folder, "\\\\?\\" + deep}) {
        for (const char *name : {"L12.b01", "L12.b01.", "L12.b01. .", "L12.b01  "}) {
            const bool named = resolved_name(folder, name) == "L12.b01";
            EXPECT_EQ(opens_file(folder, name, "L12"), named) << folder.size() << " \"" << name << '"';
        }
    }
}

} // namespace
} // namespace lemi
