// Folders and names of any length up to the system's limit reach exactly the file they name;
// a path over the limit is not opened: its entry stays, sorts with the unrecognised files and
// reports a blank message.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "boundary/host_calls.h"
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"

namespace lemi::test {
namespace {

const CivilTime day{2015, 7, 23, 10, 0, 0};

// Appends "/" and parts of at most 200 characters until the text is exactly length long.
std::string extended_to(std::string text, std::size_t length, char filler)
{
    while (length - text.size() > 250)
        text += "/" + std::string(200, filler);
    return text + "/" + std::string(length - text.size() - 1, filler);
}

// A relative name of exactly length characters whose last part is a LEMI-417 file name.
std::string name_of_length(std::size_t length)
{
    const std::string leaf = "L12.b01";
    return extended_to("n", length - leaf.size() - 1, 'n') + "/" + leaf;
}

class LongPaths : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(host.init(), 0); }

    void write417(const std::filesystem::path &path, int station)
    {
        std::filesystem::create_directories(path.parent_path());
        const auto bytes = lemi417_bytes(Lemi417Fixture{.station = station, .start = day});
        folder.write(std::filesystem::relative(path, folder.path()).string(), bytes);
    }

    void import(const std::string &base, const std::vector<std::optional<std::string>> &names)
    {
        host.clear_calls();
        ImportPlan plan;
        plan.base_directory = base;
        plan.file_names = names;
        host.import(plan);
    }

    std::string root() const { return folder.path().string(); }

    void clear_folder()
    {
        for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove_all(entry.path());
    }

    TempDir folder;
    FakeHost host{shared_plugin().exports()};
};

TEST_F(LongPaths, FoldersOfAnyLengthGetTheirSeparator)
{
    for (const std::size_t length : {511, 512, 513, 4000}) {
        const std::string base = extended_to(root(), length, 'd');
        ASSERT_EQ(base.size(), length);
        write417(base + "/L12.b01", 12);
        // Where a folder cut or joined without its separator would lead.
        write417(base + "L12.b01", 47);
        import(base, {"L12.b01"});
        const auto headers = host.calls_of(CallKind::put_header);
        ASSERT_EQ(headers.size(), 1u) << length;
        EXPECT_EQ(header_station(headers[0]), "12") << length;
        clear_folder();
    }
}

TEST_F(LongPaths, LongNamesAreNeverCut)
{
    for (const std::size_t length : {600, 4000}) {
        const std::string name = name_of_length(length);
        ASSERT_EQ(name.size(), length);
        write417(root() + "/" + name, 12);
        // What the name's first 512 characters would reach.
        write417(root() + "/" + name.substr(0, 512), 47);
        import(root(), {name});
        const auto headers = host.calls_of(CallKind::put_header);
        ASSERT_EQ(headers.size(), 1u) << length;
        EXPECT_EQ(header_station(headers[0]), "12") << length;
        clear_folder();
    }
}

TEST_F(LongPaths, APathOverTheLimitIsNotOpenedAndSortsLast)
{
    write417(root() + "/L12.b01", 12);
    const std::string base = extended_to(root(), 4000, 'd');
    std::filesystem::create_directories(base);
    const struct {
        const char *name;
        std::string base;
        std::string long_name;
    } cases[] = {
        {"folder and name over 4095", base, std::string(200, 'x')},
        {"a name of 5000", root(), std::string(5000, 'x')},
    };
    for (const auto &c : cases) {
        const std::string relative_file = std::filesystem::relative(root() + "/L12.b01", c.base).string();
        import(c.base, {c.long_name, relative_file});
        EXPECT_EQ(host.calls_of(CallKind::put_header).size(), 1u) << c.name;
        EXPECT_EQ(message_indexes(host.calls()), (std::vector<std::int32_t>{1, 2})) << c.name;
        EXPECT_EQ(message_texts(host.calls()), (std::vector<std::string>{"Recording 1", ""})) << c.name;
    }
}

} // namespace
} // namespace lemi::test
