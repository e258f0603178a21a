// Host texts of any length: a base directory and file names of 512 characters or more, a
// probe path of 1024 or more. None is cut, a path over the system's limit opens nothing, and
// no byte past a text's zero byte is read (it ends right before a guard page) or written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "robustness/guarded_memory.h"
#include "robustness/robust_host.h"
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"

namespace lemi::test {
namespace {

constexpr std::int16_t lemi424_format = 1;
constexpr std::int16_t lemi417_format = 2;

// Built at the first call and then shared by the tests. Station 12 is what the probe tests expect
// to read back as "12".
const std::vector<std::uint8_t> &binary_file()
{
    static const std::vector<std::uint8_t> bytes = lemi417_bytes({.station = 12, .records = 2});
    return bytes;
}

void write_bytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// The -1 stays when the host could not be initialised, which keeps that case apart from an import
// that returned 0.
struct Imported {
    std::int32_t result = -1;
    std::vector<std::int16_t> formats;
    std::vector<std::string> messages;
};

// Each import gets a host of its own, so the headers and messages collected belong to this import
// alone. That is why the tests can expect "Recording 1" again in every case.
Imported import_guarded(const std::string &base, const std::vector<std::string> &names)
{
    FakeHost host(loaded_plugin().exports());
    if (host.init() != 0)
        return {};
    Imported imported;
    imported.result = guarded_import(host, base, names);
    for (const HostCall &header : host.calls_of(CallKind::put_header))
        imported.formats.push_back(header_format(header));
    imported.messages = message_texts(host);
    return imported;
}

TEST(Capacities, ABaseDirectoryIsNeverCut)
{
    const TempDir root;
    // The longer directories get parents of their own, so the three copies of the file lie in
    // separate trees.
    const std::filesystem::path d511 = directory_of_length(root.path(), 511);
    std::filesystem::create_directory(root.path() / "other");
    const std::filesystem::path d512 = directory_of_length(root.path() / "other", 512);
    std::filesystem::create_directory(root.path() / "long");
    const std::filesystem::path d600 = directory_of_length(root.path() / "long", 600);
    write_bytes(d511 / "L12.b01", binary_file());
    write_bytes(d512 / "L12.b01", binary_file());
    write_bytes(d600 / "L12.b01", binary_file());
    struct Case {
        const char *what;
        std::string base;
    };
    // The first two cases reach the same file: 511 characters plus an added separator, and 512
    // that already end in one. The third needs a separator as character 513, which a 512-character
    // limit would lose.
    const Case cases[] = {
        {"511 characters: the separator makes 512", d511.string()},
        {"512 characters ending in the separator", d511.string() + "/"},
        {"512 characters: the separator is still added", d512.string()},
        {"600 characters, all of them count", d600.string()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Imported imported = import_guarded(c.base, {"L12.b01"});
        // A path cut anywhere would not lead to the file, and no header would arrive. One header
        // of the right format shows that the full path was used.
        EXPECT_EQ(imported.formats, std::vector<std::int16_t>{lemi417_format});
        EXPECT_EQ(imported.messages, std::vector<std::string>{"Recording 1"});
    }
}

TEST(Capacities, AFileNameIsNeverCutAndItsKindComesFromItsEnd)
{
    const TempDir root;
    // Linux file systems commonly limit one path component to 255 bytes, so a name this long has
    // to run through nested directories.
    const std::string binary = nested_name(root.path(), 512, "L12.b01");
    write_bytes(root.path() / binary, binary_file());
    // The ending is the last 4 of 600 characters. A name cut at 512 would lose .txt and with it
    // the file's kind.
    const std::string text = nested_name(root.path(), 600, "2023.txt");
    root.write(text, lemi424_text({.start = {2023, 1, 5, 0, 0, 0}, .lines = 5}));
    ASSERT_EQ(binary.size(), 512u);
    ASSERT_EQ(text.size(), 600u);

    const Imported imported = import_guarded(root.path().string(), {binary, text});
    EXPECT_EQ(imported.result, 0);
    // The LEMI-424 header comes first although the binary file was named first: the order of
    // import is not the order of the list.
    EXPECT_EQ(imported.formats, (std::vector<std::int16_t>{lemi424_format, lemi417_format}));
    EXPECT_EQ(imported.messages, (std::vector<std::string>{"Recording 1", "Recording 2"}));
}

TEST(Capacities, A512CharacterPrefixAndA512CharacterNameMakeA1024CharacterPath)
{
    const TempDir root;
    // The base already ends in a separator, so base and name join without another: 512 + 512 =
    // 1024 characters.
    const std::string base = directory_of_length(root.path(), 511).string() + "/";
    const std::string name = nested_name(base, 512, "L12.b01");
    write_bytes(base + name, binary_file());
    ASSERT_EQ((base + name).size(), 1024u);

    const Imported imported = import_guarded(base, {name});
    EXPECT_EQ(imported.formats, std::vector<std::int16_t>{lemi417_format});
    EXPECT_EQ(imported.messages, std::vector<std::string>{"Recording 1"});
}

TEST(Capacities, AProbePathIsNeverCut)
{
    const TempDir root;
    // "/L12.b01" has 8 characters, which makes the whole path 4000 long, still under Linux's limit
    // of 4096 bytes with the zero byte.
    const std::string path = directory_of_length(root.path(), 4000 - 8).string() + "/L12.b01";
    write_bytes(path, binary_file());
    ASSERT_EQ(path.size(), 4000u);
    const PluginExports &plugin = loaded_plugin().exports();
    const struct {
        std::string given;
        std::int32_t result;
    } cases[] = {{path, 1}, {path + "/" + std::string(100, 'x'), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.size());
        const GuardedText text(c.given, true);
        // Zeroed so that a probe that recognises nothing leaves an empty string to compare.
        char station[16] = {};
        EXPECT_EQ(plugin.probe(text.c_str(), station, sizeof station, nullptr, nullptr), c.result);
        EXPECT_STREQ(station, c.result == 1 ? "12" : "");
    }
}

TEST(Capacities, TheProbeWritesNoMoreThanTheStationBufferHolds)
{
    const TempDir root;
    const std::string path = root.write("L12.b01", binary_file());
    const PluginExports &plugin = loaded_plugin().exports();
    struct Case {
        std::int32_t size;
        const char *expected;
    };
    // The size counts the zero byte: 3 holds all of "12", 2 leaves room for "1", and 1 for the
    // zero byte alone. The probe still returns 1 when the station is cut.
    for (const Case c : {Case{3, "12"}, Case{2, "1"}, Case{1, ""}}) {
        SCOPED_TRACE(c.size);
        const GuardedBytes buffer(static_cast<std::size_t>(c.size));
        // With no zero byte in the buffer beforehand, the string compared below can end only where
        // the probe ended it. A write past the size would hit the guard page.
        std::memset(buffer.data(), 'x', buffer.size());
        EXPECT_EQ(plugin.probe(path.c_str(), buffer.chars(), c.size, nullptr, nullptr), 1);
        EXPECT_EQ(std::string(buffer.chars()), c.expected);
    }
}

} // namespace
} // namespace lemi::test
