// Paths as Windows means them: the DLL under Wine, given folders and names in a double-byte
// ANSI code page, long paths with and without "\\?\", names with trailing dots and blanks and
// files held open by another handle, must read the same files the Linux plug-in reads under
// their plain names, and hand its host the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "windows/host_record.h"
#include "windows_compare/child_process.h"
#include "windows_compare/linux_session.h"
#include "windows_compare/record_difference.h"

namespace lemi::test {
namespace {

// The same file under the name Windows is given and the name it has on disk.
struct NamedFile {
    std::string windows_name;
    std::string disk_name;
    bool text = false;
};

struct PathCase {
    const char *name;
    const char *locale;              // LC_ALL for Wine, which sets the ANSI code page from it
    std::vector<std::string> folders = {}; // nested below the temporary folder, in UTF-8
    std::vector<NamedFile> files;
    std::size_t base_length = 0;      // when not 0, the folder grows to this Windows length
    bool long_prefix = false;         // the host gives the folder in the "\\?\" form
    std::string hold_open = {};       // the first file held open by another handle
    bool readable = true;             // whether the plug-in may open the files at all
};

// Sets an environment variable for one scope.
class ScopedVariable {
  public:
    ScopedVariable(const char *name, const char *value) : name_(name)
    {
        if (const char *old = std::getenv(name))
            old_ = old;
        setenv(name, value, 1);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;
    ~ScopedVariable()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char *name_;
    std::optional<std::string> old_;
};

std::vector<std::uint8_t> read_bytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> file_bytes(const NamedFile &file, int index)
{
    if (file.text) {
        const std::string text = lemi424_text(Lemi424Fixture{.start = {2023, 1, 5, 8, index, 0}});
        return {text.begin(), text.end()};
    }
    return lemi417_bytes(Lemi417Fixture{.station = 12 + index, .start = {2023, 1, 5, 8, 0, 0}, .seed = index});
}

void write_file(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> windows_record(const PathCase &c, const std::filesystem::path &folder,
                                         const std::filesystem::path &record_file)
{
    const std::string base = (c.long_prefix ? "\\\\?\\" : "") + wine_path(folder);
    std::vector<std::string> arguments{"import", wine_path(ZEL_WIN32_DLL), wine_path(record_file), base};
    if (!c.hold_open.empty())
        arguments.insert(arguments.end(), {"--hold-open", c.hold_open});
    for (const NamedFile &file : c.files)
        arguments.push_back(file.windows_name);
    const ScopedVariable locales("LOCPATH", ZEL_TEST_LOCALES);
    const ScopedVariable locale("LC_ALL", c.locale);
    const ProgramRun run = run_under_wine(ZEL_WINDOWS_HOST, arguments);
    EXPECT_EQ(run.exit_code, 0) << run.output;
    return read_bytes(record_file);
}

// The Linux plug-in reads the files under their disk names, or finds none when Windows must
// not open them.
std::vector<std::uint8_t> linux_record(const PathCase &c, const std::filesystem::path &folder)
{
    Scenario scenario{.name = c.name, .files = {}};
    for (const NamedFile &file : c.files)
        scenario.files.push_back({c.readable ? file.disk_name : file.disk_name + ".absent", {}});
    return linux_session_record(scenario, folder);
}

const std::string long_part(120, 'l');

// Parts of 200 characters or fewer until the folder's Windows path has exactly length characters.
std::filesystem::path grown_to(std::filesystem::path folder, std::size_t length)
{
    while (length - wine_path(folder).size() > 250)
        folder /= std::string(200, 'b');
    return folder / std::string(length - wine_path(folder).size() - 1, 'b');
}

// A name of exactly length characters through subfolders, ending in a LEMI-417 file name.
NamedFile long_name(std::size_t length)
{
    const std::string leaf = "L12.b01";
    std::string name;
    while (length - name.size() - leaf.size() > 250)
        name += std::string(200, 'n') + "/";
    name += std::string(length - name.size() - leaf.size() - 1, 'n') + "/" + leaf;
    std::string windows_name = name;
    std::replace(windows_name.begin(), windows_name.end(), '/', '\\');
    return {windows_name, name};
}

const std::vector<std::string> long_folder{long_part, long_part, long_part};
const NamedFile text_0800{"202301050800.TXT", "202301050800.TXT", true};

const PathCase path_cases[] = {
    {.name = "FolderEndingInADoubleByteCharacterOfCodePage932", .locale = "ja_JP.UTF-8", .folders = {"データ表"},
     .files = {{"L12_ソ.b01", "L12_ソ.b01"}, text_0800}},
    {.name = "FolderEndingInADoubleByteCharacterOfCodePage936", .locale = "zh_CN.UTF-8", .folders = {"数据乗"},
     .files = {{"乗L12.b01", "乗L12.b01"}, {"202301050800.txt", "202301050800.txt", true}}},
    {.name = "NamesThroughDoubleByteSubfoldersOfCodePage932", .locale = "ja_JP.UTF-8", .folders = {"表"},
     .files = {{"ソ\\L12.b01", "ソ/L12.b01"}, {"十/202301050800.txt", "十/202301050800.txt", true}}},
    {.name = "LongAbsolutePath", .locale = "C.UTF-8", .folders = long_folder,
     .files = {{"L12_0105.b01", "L12_0105.b01"}, text_0800}},
    {.name = "LongAbsolutePathGivenWithItsPrefix", .locale = "C.UTF-8", .folders = long_folder,
     .files = {{"L12_0105.b01", "L12_0105.b01"}, text_0800}, .long_prefix = true},
    {.name = "LongPathWithDotSegmentsAndSlashes", .locale = "C.UTF-8", .folders = long_folder,
     .files = {{"./../" + long_part + "/L12_0105.b01", "L12_0105.b01"}}},
    {.name = "TrailingDotsAndBlanksAsWindowsResolvesThem", .locale = "C.UTF-8", .folders = {"dots"},
     .files = {{"L12_0105.b01. .", "L12_0105.b01"}, {"202301050800.TXT.", "202301050800.TXT", true}}},
    // In the literal form nothing of a name is resolved away: the file is the one with the dot.
    // Its name does not end in .txt, so it is read as LEMI-417 and holds LEMI-417 records.
    {.name = "TrailingDotUnderTheLiteralPrefix", .locale = "C.UTF-8", .folders = {"literal"},
     .files = {{"202301050800.TXT.", "202301050800.TXT.", false}}, .long_prefix = true},
    {.name = "TrailingDotsOfALongPath", .locale = "C.UTF-8", .folders = long_folder,
     .files = {{"202301050800.TXT..", "202301050800.TXT", true}}},
    {.name = "FolderOf511", .locale = "C.UTF-8", .files = {text_0800}, .base_length = 511},
    {.name = "FolderOf512", .locale = "C.UTF-8", .files = {text_0800}, .base_length = 512},
    {.name = "FolderOf513", .locale = "C.UTF-8", .files = {text_0800}, .base_length = 513},
    {.name = "FolderOf4000", .locale = "C.UTF-8", .files = {text_0800}, .base_length = 4000},
    {.name = "NameOf600", .locale = "C.UTF-8", .files = {long_name(600)}},
    {.name = "NameOf4000", .locale = "C.UTF-8", .files = {long_name(4000)}},
    {.name = "HeldForReading", .locale = "C.UTF-8", .folders = {"held"}, .files = {text_0800}, .hold_open = "r:r"},
    {.name = "HeldForWritingSharingAll", .locale = "C.UTF-8", .folders = {"held"}, .files = {text_0800},
     .hold_open = "rw:rwd"},
    {.name = "HeldForDeletingSharingAll", .locale = "C.UTF-8", .folders = {"held"}, .files = {text_0800},
     .hold_open = "rwd:rwd"},
    {.name = "HeldWithoutSharing", .locale = "C.UTF-8", .folders = {"held"}, .files = {text_0800},
     .hold_open = "r:", .readable = false},
    {.name = "HeldSharingOnlyWriting", .locale = "C.UTF-8", .folders = {"held"}, .files = {text_0800},
     .hold_open = "w:w", .readable = false},
};

void PrintTo(const PathCase &c, std::ostream *out) { *out << c.name; }

class WindowsPaths : public testing::TestWithParam<PathCase> {};

TEST_P(WindowsPaths, ReadTheFilesLinuxReads)
{
    const PathCase &c = GetParam();
    const TempDir root;
    std::filesystem::path folder = root.path();
    for (const std::string &part : c.folders)
        folder /= part;
    if (c.base_length != 0)
        folder = grown_to(folder, c.base_length);
    ASSERT_TRUE(c.base_length == 0 || wine_path(folder).size() == c.base_length);
    for (std::size_t i = 0; i < c.files.size(); ++i) {
        const std::filesystem::path path = folder / c.files[i].disk_name;
        std::filesystem::create_directories(path.parent_path());
        write_file(path, file_bytes(c.files[i], static_cast<int>(i)));
    }
    const std::vector<std::uint8_t> windows = windows_record(c, folder, root.path() / "windows.record");
    const std::vector<std::uint8_t> linux = linux_record(c, folder);
    EXPECT_EQ(count_events(linux, host_record::put_header), c.readable ? static_cast<int>(c.files.size()) : 0);
    EXPECT_EQ(record_difference(windows, linux), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsPaths, testing::ValuesIn(path_cases),
                         [](const testing::TestParamInfo<PathCase> &info) { return info.param.name; });

} // namespace
} // namespace lemi::test
