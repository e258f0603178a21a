/*
 * Runs whole imports through the plug-in against a fake host and compares the recorded calls with
 * the expected ones. Each test writes small LEMI files into its own temporary folder, describes
 * the request in an ImportPlan and then looks at the order of calls, the headers, the messages and
 * the result. The plug-in is shared by the whole process while folder and host are new for each
 * test, so the fixture hands over a table before anything else. The cases cover finding files,
 * choosing their format, sorting them, and stopping or going on when the host refuses or lacks a
 * slot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "boundary/host_calls.h"
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"

namespace lemi::test {
namespace {

using Kinds = std::vector<CallKind>;
// Short names, so that an expected call sequence can be read in one line.
constexpr auto begin = CallKind::begin_import;
constexpr auto header = CallKind::put_header;
constexpr auto samples = CallKind::put_samples;
constexpr auto message = CallKind::message;
constexpr auto end = CallKind::end_import;
constexpr auto value = CallKind::import_value;

// The common start time. Tests that need an order in time shift it with later().
const CivilTime day{2015, 7, 23, 10, 0, 0};

// Moves the whole process into a folder for the object's lifetime. The destructor brings it back,
// also when a test leaves its scope early.
class WorkingDirectory {
  public:
    // The old directory is read in the initialiser, before the body changes it; the other way
    // round, the destructor would return to the new one.
    explicit WorkingDirectory(const std::filesystem::path &path) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }

  private:
    std::filesystem::path previous_;
};

class ImportDriver : public ::testing::Test {
  protected:
    // The shared plug-in still holds the table of whichever test ran before, perhaps one with null
    // slots, so each test starts by replacing it.
    void SetUp() override { ASSERT_EQ(host.init(), 0); }

    std::string root() const { return folder.path().string(); }

    void write417(const std::string &name, int station, CivilTime start = day)
    {
        folder.write(name, lemi417_bytes(Lemi417Fixture{.station = station, .start = start}));
    }

    void write424(const std::string &name, CivilTime start = day)
    {
        folder.write(name, lemi424_text(Lemi424Fixture{.start = start, .lines = 20}));
    }

    // A nullopt stands for a null name, which differs from an empty one. The names are looked up
    // in the test's own folder.
    ImportOutcome import_names(std::vector<std::optional<std::string>> names)
    {
        ImportPlan plan;
        plan.base_directory = root();
        plan.file_names = std::move(names);
        return import(plan);
    }

    // The one way these tests start an import. It drops the calls of the previous import, so
    // counts and indexes belong to this one, and checks what must hold whatever the request: the
    // request is left as it was, no unexpected slot is called, and each message carries the
    // caller's user data.
    ImportOutcome import(const ImportPlan &plan)
    {
        host.clear_calls();
        const ImportOutcome outcome = host.import(plan);
        EXPECT_TRUE(outcome.request_unchanged);
        EXPECT_TRUE(host.calls_of(CallKind::unexpected_slot).empty());
        for (const auto &call : host.calls_of(message))
            EXPECT_TRUE(call.user_data_matches);
        return outcome;
    }

    TempDir folder;
    FakeHost host{shared_plugin().exports()};
};

TEST_F(ImportDriver, DirectoryPrefix)
{
    // Built from parts of 200 characters because common file systems limit a single name to 255.
    const std::string deep = root() + "/" + std::string(200, 'd') + "/" + std::string(200, 'e') + "/";
    std::filesystem::create_directories(deep);
    // Fills up to exactly 512. The part before it is the root plus 403 characters, so a root of 20
    // leaves 89 for the filler; the root must stay below 109 or nothing is left to fill.
    const std::string full_prefix = deep + std::string(512 - deep.size(), 'p');
    // A prefix of 512 + 1 + 88 = 601 characters, well past 512.
    std::filesystem::create_directories(full_prefix + "/" + std::string(88, 'q'));
    std::filesystem::create_directories(folder.path() / "data");

    const struct {
        const char *name;
        std::optional<std::string> base;
        std::string host_name;
        std::string file; // where the file must be for the import to find it
        bool from_folder; // run with the folder as working directory
    } cases[] = {
        {"a separator is added", root(), "x.b01", root() + "/x.b01", false},
        {"a final / stays", root() + "/", "x.b01", root() + "/x.b01", false},
        // A "\" is an ordinary character of a POSIX name: the file is named sub\x.b01.
        {"a final \\ stays", root() + "/sub\\", "x.b01", root() + "/sub\\x.b01", false},
        {"relative directory", "data", "x.b01", root() + "/data/x.b01", true},
        {"null gives ./", std::nullopt, "x.b01", root() + "/x.b01", true},
        {"empty gives ./", "", "x.b01", root() + "/x.b01", true},
        {"blank gives ./", "   ", "x.b01", root() + "/x.b01", true},
        {"an absolute name is still prefixed", root(), "/x.b01", root() + "/x.b01", false},
        {"a prefix of 512 still gets its separator", full_prefix, "x.b01", full_prefix + "/x.b01", false},
        {"a longer one is never cut", full_prefix + "/" + std::string(88, 'q'), "x.b01",
         full_prefix + "/" + std::string(88, 'q') + "/x.b01", false},
    };
    for (const auto &c : cases) {
        // The file is written before any change of directory, and by its path relative to the
        // folder, which is what TempDir takes.
        folder.write(std::filesystem::relative(c.file, root()).string(),
                     lemi417_bytes(Lemi417Fixture{.station = 12, .start = day}));
        // Optional, so that only the rows that need it change directory and the change can be
        // undone before the row ends.
        std::optional<WorkingDirectory> in_folder;
        if (c.from_folder)
            in_folder.emplace(folder.path());
        ImportPlan plan;
        plan.base_directory = c.base;
        plan.file_names = {c.host_name};
        import(plan);
        // Back at once: the rows with from_folder false must find their file without help from the
        // working directory.
        in_folder.reset();
        EXPECT_EQ(host.calls_of(header).size(), 1u) << c.name;
        EXPECT_EQ(message_texts(host.calls()), std::vector<std::string>{"Recording 1"}) << c.name;
        // Several rows use the same path, so a file left behind could let a later row pass
        // although its own lookup went wrong.
        std::filesystem::remove(c.file);
    }
}

// Case does not matter and trailing blanks are ignored, so "y.txt  " opens y.txt. The ending must
// be the last part of the name: "x.txt.bak" and a bare "txt" are both read as LEMI-417.
TEST_F(ImportDriver, FileKindComesFromTheName)
{
    const struct {
        std::string file;
        std::string host_name;
        bool text;
        std::int16_t format_code; // 1 for LEMI-424, 2 for LEMI-417
    } cases[] = {
        {"X.TXT", "X.TXT", true, 1},         {"x.txt", "x.txt", true, 1},
        {"y.txt", "y.txt  ", true, 1},       {"x.txt.bak", "x.txt.bak", false, 2},
        {"txt", "txt", false, 2},            {"L5_1.b01", "L5_1.b01", false, 2},
    };
    for (const auto &c : cases) {
        // The content matches the format the name should select, and the format code in the header
        // then confirms the choice.
        if (c.text)
            write424(c.file);
        else
            write417(c.file, 5);
        import_names({c.host_name});
        const auto headers = host.calls_of(header);
        ASSERT_EQ(headers.size(), 1u) << c.host_name;
        EXPECT_EQ(header_format(headers[0]), c.format_code) << c.host_name;
    }
}

// The two real names stand third and sixth of seven, yet their messages carry 1 and 2. Station 12
// comes before 7 although it is named later, because ids compare as text.
TEST_F(ImportDriver, BlankAndNullNamesAreDroppedAndIndexesCountCatalogueEntries)
{
    write417("L12.b01", 12);
    write417("L7.b01", 7);
    const ImportOutcome outcome = import_names({std::nullopt, "", "L7.b01", "   ", std::nullopt, "L12.b01", ""});
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(kinds(host.calls()), (Kinds{begin, header, samples, message, header, samples, message, end, value}));
    EXPECT_EQ(message_indexes(host.calls()), (std::vector<std::int32_t>{1, 2}));
    const auto headers = host.calls_of(header);
    EXPECT_EQ(header_station(headers[0]), "12");
    EXPECT_EQ(header_station(headers[1]), "7");
}

TEST_F(ImportDriver, CatalogueOrderReachesTheHost)
{
    // Ten letters are no recording, and missing.b01 is never written. Both keep an entry with a
    // blank message, and the result is still 0.
    folder.write("a_unknown.b01", std::string(10, 'x'));
    write417("z7.b01", 7);
    // Neither the order of the names nor that of the request matches the expected one: m12_late
    // comes before n12_early in both, but starts 1000 seconds after it.
    write417("m12_late.b01", 12, later(day, 1000));
    write417("n12_early.b01", 12);
    write424("201507231500.txt", later(day, 5000));
    const ImportOutcome outcome =
        import_names({"a_unknown.b01", "z7.b01", "missing.b01", "m12_late.b01", "n12_early.b01", "201507231500.txt"});
    EXPECT_EQ(outcome.result, 0);

    // LEMI-424 files are station 0; ids compare as text; unrecognised files come last.
    const std::int64_t t = seconds_of(day);
    // Station counts before time: the text file starts last of all, at t + 5000, and still comes
    // first as station 0.
    const std::vector<std::pair<std::string, std::int64_t>> expected_headers{
        {"0", t + 5000}, {"12", t}, {"12", t + 1000}, {"7", t}};
    const auto headers = host.calls_of(header);
    ASSERT_EQ(headers.size(), expected_headers.size());
    for (std::size_t i = 0; i < headers.size(); ++i) {
        EXPECT_EQ(header_station(headers[i]), expected_headers[i].first) << i;
        EXPECT_EQ(header_start(headers[i]), expected_headers[i].second) << i;
    }
    EXPECT_EQ(message_indexes(host.calls()), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(message_texts(host.calls()),
              (std::vector<std::string>{"Recording 1", "Recording 2", "Recording 3", "Recording 4", "", ""}));
}

// A file whose first line holds 505 blanks before its numbers orders by those numbers. The
// reader's sample lines are cut at 512 characters, so it yields no sample: a blank message,
// in its place before the later file.
TEST_F(ImportDriver, ALongFirstLineOrdersByItsOwnStart)
{
    // After 505 blanks a cut at 512 leaves only "2013 6 " of the numbers, too little for a sample.
    folder.write("201306021020.txt", std::string(505, ' ') + "2013 6 2 10 20 30 1.5\n2009 3 1 0 0 7\n");
    write424("201401010000.txt", {2014, 1, 1, 0, 0, 0});
    // Requested in the opposite order, so only sorting by start time can put the 2013 file first.
    const ImportOutcome outcome = import_names({"201401010000.txt", "201306021020.txt"});
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(message_texts(host.calls()), (std::vector<std::string>{"", "Recording 1"}));
}

TEST_F(ImportDriver, StopsAsTheHostSays)
{
    std::vector<std::optional<std::string>> files;
    // Stations 1 to 4 sort as they are listed, so file 2 of the request is also file 2 of the
    // catalogue.
    for (int station : {1, 2, 3, 4}) {
        std::string name = "L";
        name += std::to_string(station);
        name += ".b01";
        write417(name, station);
        files.push_back(name);
    }
    const struct {
        const char *name;
        // These three count calls of their kind from 1 within one import, and 0 means never. Each
        // file here brings one header and one block of samples, so 2 points at file 2.
        int refuse_header_at;
        int refuse_samples_at;
        int stop_at_message;
        // A refused header or block gives 1, while a stop asked for by the callback is no failure
        // and gives 0.
        std::int32_t result;
        // The file in progress is finished even after a refusal: a refused header is still
        // followed by its samples and message, then end_import and import_value close the import,
        // and later files bring nothing.
        Kinds calls;
        // With refused samples the recording already has its name from the accepted header; with a
        // refused header the message stays blank.
        std::vector<std::string> messages;
    } cases[] = {
        {"the callback stops after file 1", 0, 0, 1, 0,
         {begin, header, samples, message, end, value}, {"Recording 1"}},
        {"samples refused in file 2 of 4", 0, 2, 0, 1,
         {begin, header, samples, message, header, samples, message, end, value}, {"Recording 1", "Recording 2"}},
        {"header refused in file 2 of 4", 2, 0, 0, 1,
         {begin, header, samples, message, header, samples, message, end, value}, {"Recording 1", ""}},
        {"nothing refused", 0, 0, 0, 0,
         {begin, header, samples, message, header, samples, message, header, samples, message, header, samples,
          message, end, value},
         {"Recording 1", "Recording 2", "Recording 3", "Recording 4"}},
    };
    // Any non-zero answer refuses or stops, not 1 alone.
    for (const std::int32_t refusal : {1, -1, 7}) {
        host.options().refusal = refusal;
        for (const auto &c : cases) {
            host.options().refuse_header_at = c.refuse_header_at;
            host.options().refuse_samples_at = c.refuse_samples_at;
            host.options().stop_at_message = c.stop_at_message;
            const ImportOutcome outcome = import_names(files);
            EXPECT_EQ(outcome.result, c.result) << c.name << ", answer " << refusal;
            EXPECT_EQ(kinds(host.calls()), c.calls) << c.name << ", answer " << refusal;
            EXPECT_EQ(message_texts(host.calls()), c.messages) << c.name << ", answer " << refusal;
            // The value is delivered after an early stop too.
            EXPECT_EQ(outcome.import_value, 4711) << c.name << ", answer " << refusal;
        }
    }
}

TEST_F(ImportDriver, NoFiles)
{
    // The file exists and is named in each plan of the table, so only the count or the null array
    // can keep it out.
    write417("L1.b01", 1);
    const struct {
        const char *name;
        std::optional<std::int32_t> count;
        bool null_array;
    } cases[] = {{"file_count 0", 0, false}, {"negative file_count", -1, false}, {"null file_names", 3, true}};
    // The last row states 3 files with a null array: the count must not lead to a read through the
    // null pointer.
    for (const auto &c : cases) {
        ImportPlan plan;
        plan.base_directory = root();
        plan.file_names = {"L1.b01"};
        plan.file_count = c.count;
        plan.null_file_names = c.null_array;
        const ImportOutcome outcome = import(plan);
        EXPECT_EQ(outcome.result, 0) << c.name;
        EXPECT_EQ(kinds(host.calls()), (Kinds{begin, end, value})) << c.name;
        EXPECT_EQ(outcome.import_value, 4711) << c.name;
    }
    ImportPlan without_value_out;
    // With nowhere to put the value, the import_value call is left out and the import still
    // succeeds.
    without_value_out.with_value_out = false;
    EXPECT_EQ(import(without_value_out).result, 0);
    EXPECT_EQ(kinds(host.calls()), (Kinds{begin, end}));
}

TEST_F(ImportDriver, NullSlotsAreNeverCalled)
{
    write417("L1.b01", 1);
    const struct {
        // As the rows show, 1 and 7 are the pair begin_import and end_import, 2 is put_header, 3
        // is put_samples and 9 is import_value. Only the lack of 2 or 3 turns the result into 1;
        // the rest are skipped without effect on it.
        std::set<int> null_slots;
        std::int32_t result;
        Kinds calls;
        std::int32_t import_value;
    } cases[] = {
        {{1, 7}, 0, {header, samples, message, value}, 4711},
        {{9}, 0, {begin, header, samples, message, end}, import_value_unset},
        {{2}, 1, {begin, samples, message, end, value}, 4711}, // a missing header slot refuses
        {{3}, 1, {begin, header, message, end, value}, 4711},  // and so does a missing samples slot
    };
    for (const auto &c : cases) {
        // Replaces the full table from SetUp. A table with null slots is still accepted, so the
        // gaps must be handled at each call.
        ASSERT_EQ(host.init(ZEL_HOST_SLOTS_TAKEN, ZEL_INTERFACE_VERSION, 0, c.null_slots), 0);
        const ImportOutcome outcome = import_names({"L1.b01"});
        EXPECT_EQ(outcome.result, c.result) << *c.null_slots.begin();
        EXPECT_EQ(kinds(host.calls()), c.calls) << *c.null_slots.begin();
        EXPECT_EQ(outcome.import_value, c.import_value) << *c.null_slots.begin();
    }
}

// A request without a callback does not fall back on the one given before it, with or without a
// shutdown in between. The order of the four imports is the test: the silent ones must follow one
// that had a callback.
TEST_F(ImportDriver, MessagesFollowTheLastRequestWithACallback)
{
    write417("L1.b01", 1);
    ImportPlan plan;
    plan.base_directory = root();
    plan.file_names = {"L1.b01"};
    ImportPlan silent = plan;
    silent.with_callback = false;

    import(plan);
    EXPECT_EQ(host.calls_of(message).size(), 1u);
    import(silent);
    EXPECT_TRUE(host.calls_of(message).empty());
    // The file was still imported; only its message is missing.
    EXPECT_EQ(host.calls_of(header).size(), 1u);
    shared_plugin().exports().shutdown();
    import(silent);
    EXPECT_TRUE(host.calls_of(message).empty());
    import(plan);
    EXPECT_EQ(host.calls_of(message).size(), 1u);
}

// Blanks at the end go and blanks at the start stay, so "  Rec  " arrives as "  Rec". Of a name of
// 200 characters, 128 arrive.
TEST_F(ImportDriver, MessageIsTheTrimmedStatusText)
{
    write417("L1.b01", 1);
    const struct {
        std::string name_written;
        std::string message;
    } cases[] = {
        {"Rec 12", "Rec 12"},
        {"  Rec  ", "  Rec"},
        {std::string(200, 'n'), std::string(128, 'n')},
        {"", ""},
    };
    for (const auto &c : cases) {
        // Stands in for the host writing a recording name. It refers to the current row, so it is
        // set anew for each one.
        host.options().recording_name = [&c](int, const std::uint8_t *) { return c.name_written; };
        import_names({"L1.b01"});
        const auto headers = host.calls_of(header);
        ASSERT_EQ(headers.size(), 1u);
        // The buffer must be blank when the host receives it, or the long name of the third row
        // could show through in the last one, where the host writes nothing.
        EXPECT_TRUE(headers[0].name_buffer_blank);
        EXPECT_EQ(message_texts(host.calls()), std::vector<std::string>{c.message}) << c.name_written;
    }
}

} // namespace
} // namespace lemi::test
