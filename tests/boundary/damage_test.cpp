// Damage inside files as real loggers produce it: every sample delivered stands at its true
// second, and what is damaged delivers nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "boundary/expected_calls.h"
#include "boundary/host_calls.h"
#include "support/damaged_files.h"
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"

namespace lemi::test {
namespace {

// A stretch of a file, and what the host must receive of it.
struct Piece {
    // What is written to the file for this stretch; expect_import joins the bytes of a file's
    // pieces in order, with nothing between them.
    std::vector<std::uint8_t> bytes;
    // A run with a header opens a new recording, and a run without one adds rows to the recording
    // already open.
    std::optional<ExpectedRun> run{}; // unset: the stretch delivers nothing
};

// The header and the rows are both worked out from f itself, so a piece made here expects its own
// station, start and factors in a new header.
Piece starts(const Lemi417Fixture &f) { return {lemi417_bytes(f), ExpectedRun{header_block(recording_of(f)), lemi417_rows(f)}}; }
Piece starts(const Lemi424Fixture &f) { return {bytes_of(lemi424_text(f)), ExpectedRun{header_block(recording_of(f)), lemi424_rows(f)}}; }

// Records that continue the open recording are scaled by the factors its header states.
Piece goes_on(const Lemi417Fixture &f, const std::array<std::uint8_t, 4> &recording_factors)
{
    // The bytes keep the factors of f while the expected rows come from a copy with the
    // recording's factors. With {3, 0, 7, 1} in the file and {1, 2, 5, 10} in the open header, the
    // rows must be scaled by the latter.
    Lemi417Fixture scaled = f;
    scaled.e_factor = recording_factors;
    return {lemi417_bytes(f), ExpectedRun{std::nullopt, lemi417_rows(scaled)}};
}
// For records whose own factors equal those of the open recording, so that bytes and rows come
// from the same fixture.
Piece goes_on(const Lemi417Fixture &f) { return goes_on(f, f.e_factor); }
Piece goes_on(const Lemi424Fixture &f) { return {bytes_of(lemi424_text(f)), ExpectedRun{std::nullopt, lemi424_rows(f)}}; }

// Only the bytes are given, so run keeps its unset default and expect_import adds no expected run
// for this piece.
Piece damage(std::vector<std::uint8_t> bytes) { return {std::move(bytes)}; }
Piece damage(std::string_view text) { return {bytes_of(text)}; }

// The lines of f, each with a letter in its Bx field: damaged lines that deliver nothing.
Piece lettered(const Lemi424Fixture &f)
{
    // The text is built once for the whole fixture and then taken apart, so each line keeps the
    // time it has in the sequence and only field 7 is spoilt.
    const std::string text = lemi424_text(f);
    std::string damaged;
    for (int i = 0; i < f.lines; ++i)
        damaged += with_letter_in_field(line_of(text, static_cast<std::size_t>(i)), 7);
    return damage(damaged);
}

// The single line of f with other time fields.
Piece retimed(const Lemi424Fixture &f, std::string_view time) { return damage(with_time_fields(lemi424_text(f), time)); }

// The single line of f cut inside field `field`; delivered: it still makes a sample, the row of
// the whole line.
Piece cut_line(const Lemi424Fixture &f, int field, bool delivered)
{
    // The expected row is formed from the uncut line, before the bytes are replaced by the cut
    // ones. A cut that reaches a delivered field would therefore show up as a differing row.
    Piece piece = delivered ? goes_on(f) : Piece{};
    piece.bytes = bytes_of(cut_inside_field(lemi424_text(f), field));
    return piece;
}

// The records or lines that follow those of f, moved by `error` seconds.
Lemi417Fixture following(const Lemi417Fixture &f, std::int64_t error, int records, int seed)
{
    // A record covers 16 seconds, so the records after f start 16 * f.records seconds after its
    // start. For 30 records from 10:00:00 that is 10:08:00: error 0 continues there, 1 leaves out
    // a second, -1 repeats 10:07:59, and -80 goes back five records.
    Lemi417Fixture next = f;
    next.start = later(f.start, 16 * f.records + error);
    next.records = records;
    next.seed = seed;
    return next;
}

Lemi424Fixture following(const Lemi424Fixture &f, std::int64_t error, int lines, int seed)
{
    // A line covers one second, so 100 lines from 10:00:00 are followed by 10:01:40 with error 0.
    // The copy keeps the field count and the position of f unless the caller changes them
    // afterwards.
    Lemi424Fixture next = f;
    next.start = later(f.start, f.lines + error);
    next.lines = lines;
    next.seed = seed;
    return next;
}

// Four different factors make rows scaled by the wrong channel's factor, or by another record's
// factors, stand out.
Lemi417Fixture records(int count) { return {.station = 12, .start = {2015, 7, 23, 10, 0, 0}, .records = count, .e_factor = {1, 2, 5, 10}}; }
// The start is the same as that of records(), so times worked out for one format hold for the
// other: line n, counted from 0, stands n seconds after 10:00:00.
Lemi424Fixture lines(int count, int fields = 24) { return {.start = {2015, 7, 23, 10, 0, 0}, .lines = count, .fields = fields}; }

// A record of f whose head byte at offset is spoilt.
Piece spoilt_record(const Lemi417Fixture &f, std::size_t offset, std::uint8_t value)
{
    // Cut down to the first record of f, so a fixture of many records may be passed; the record
    // keeps the start of f. The piece expects nothing, although just one byte of the record
    // differs.
    Lemi417Fixture one = f;
    one.records = 1;
    return damage(with_byte(lemi417_bytes(one), offset, value));
}

// One import: its files, each a sequence of pieces, and the message expected for each file.
struct DamageCase {
    std::string what;
    std::vector<std::vector<Piece>> files; // in the order the import reads them
    // Matched to files by index; a file without an entry expects an empty message. In the cases
    // below a file that opens a recording has that recording's name, one whose first sample
    // continues the previous file has "---", and one that delivers nothing has an empty message.
    std::vector<std::string> messages;
};

// Builds files from pieces, imports them through the plug-in's exports into a fake host, and
// compares the calls the host received with those the pieces predict.
class Damage : public ::testing::Test {
  protected:
    // A fatal assertion, so that a test body does not run against a plug-in whose init failed.
    void SetUp() override { ASSERT_EQ(host.init(), 0); }

    // Imports the files of c in one import. result: what ZEL_Import must return; files_read: the
    // files the import reaches before it stops (0: all).
    void expect_import(const DamageCase &c, std::string_view extension, std::int32_t result = 0,
                       std::size_t files_read = 0)
    {
        // Names the case in failure messages, since many cases run through this one function in a
        // loop.
        SCOPED_TRACE(c.what);
        TempDir folder;
        ImportPlan plan;
        plan.base_directory = folder.path().string();
        // Filled in step with the files written, in the same order as the plan's file names.
        std::vector<ExpectedFile> expected;
        for (std::size_t f = 0; f < c.files.size(); ++f) {
            std::vector<std::uint8_t> bytes;
            // The index check lets a case list fewer messages than files, as the refusal cases do
            // for a file that is not reached.
            ExpectedFile file{.message = f < c.messages.size() ? c.messages[f] : ""};
            for (const Piece &piece : c.files[f]) {
                bytes.insert(bytes.end(), piece.bytes.begin(), piece.bytes.end());
                // Pieces without a run still add their bytes above, but leave no trace in the
                // expectation: damage between two runs shows only in whether the second one needs
                // a header.
                if (piece.run)
                    file.runs.push_back(*piece.run);
            }
            // The index becomes the last digit, so the files of one case get distinct names:
            // 201507231000.b01, then 201507231001.b01.
            const std::string name = "20150723100" + std::to_string(f) + std::string(extension);
            folder.write(name, bytes);
            plan.file_names.emplace_back(name);
            // Files beyond the stop are still written and listed in the plan, but not expected.
            // With files_read 1 and two files, calls made for the second would not match.
            if (files_read == 0 || f < files_read)
                expected.push_back(std::move(file));
        }
        // The host is shared by the cases of a test, so the calls of the case before must go
        // before this import is compared.
        host.clear_calls();
        EXPECT_EQ(host.import(plan).result, result);
        expect_calls(host.calls(), expected);
    }

    // A new fixture object, and with it a new host, is made for each test, while the plug-in
    // behind shared_plugin() is shared.
    FakeHost host{shared_plugin().exports()};
};

TEST_F(Damage, Lemi417RecordsOutOfTimeStartRecordingsAndDamagedRecordsDeliverNothing)
{
    // The counts place the next record within the blocks of 960 rows: 59 records give 944 rows, so
    // the next starts at row 945, and 60 give 960, so it starts at row 961. 75 records last 1200
    // seconds, so the next starts at 10:20:00, a minute that the spoilt byte 0x1A would also give:
    // 10 * 1 + 10 = 20.
    const Lemi417Fixture a = records(30), one = records(1), a59 = records(59), a60 = records(60), a75 = records(75);
    // Its time is exactly the expected one, so the station alone must start the new recording.
    Lemi417Fixture other_station = following(a, 0, 10, 1);
    other_station.station = 13;
    // One second late, so a new recording starts and its header must state the new factors. The
    // next fixture has the same factors but the right time, and there the open recording's factors
    // stay in force.
    Lemi417Fixture other_factors = following(a, 1, 10, 1);
    other_factors.e_factor = {3, 0, 7, 1};
    Lemi417Fixture same_time_other_factors = following(a, 0, 10, 1);
    same_time_other_factors.e_factor = {3, 0, 7, 1};
    const Lemi417Fixture continued = following(a, 0, 10, 1);
    // After lost records the next good ones start a new recording, because 16 seconds are missing.
    // Garbage inserted between consecutive records takes no time away, so the good ones after it
    // go on without a header. A bad record at the very start of a file is different: the good
    // records behind it deliver nothing either.
    const std::vector<DamageCase> cases = {
        {"a missing second", {{starts(a), starts(following(a, 1, 20, 1))}}, {"Recording 1"}},
        {"a doubled second", {{starts(a), starts(following(a, -1, 20, 1))}}, {"Recording 1"}},
        {"a backward jump", {{starts(a), starts(following(a, -80, 20, 1))}}, {"Recording 1"}},
        {"an hour's jump", {{starts(a), starts(following(a, 3600, 20, 1))}}, {"Recording 1"}},
        {"at the first record after the file's first", {{starts(one), starts(following(one, 1, 5, 1))}}, {"Recording 1"}},
        {"at row 945 of a block", {{starts(a59), starts(following(a59, 1, 5, 1))}}, {"Recording 1"}},
        {"at row 961 of a block", {{starts(a60), starts(following(a60, 1, 5, 1))}}, {"Recording 1"}},
        {"at the last record", {{starts(a), starts(following(a, 1, 1, 1))}}, {"Recording 1"}},
        {"another station at the right time", {{starts(a), starts(other_station)}}, {"Recording 1"}},
        {"other electric factors after a jump", {{starts(a), starts(other_factors)}}, {"Recording 1"}},
        {"other electric factors without a jump: the recording's factors",
         {{starts(a), goes_on(same_time_other_factors, a.e_factor)}}, {"Recording 1"}},
        {"a garbage sector in the middle",
         {{starts(a), damage(garbage_record(1)), starts(following(a, 16, 10, 1))}}, {"Recording 1"}},
        {"a garbage sector at the end", {{starts(a), damage(garbage_record(2))}}, {"Recording 1"}},
        {"a garbage record inserted between consecutive records",
         {{starts(a), damage(garbage_record(3)), goes_on(continued)}}, {"Recording 1"}},
        {"a single bad nibble that would decode to the right minute",
         {{starts(a75), spoilt_record(following(a75, 0, 1, 1), 9, 0x1A), starts(following(a75, 16, 10, 2))}},
         {"Recording 1"}},
        {"month 13", {{starts(a), spoilt_record(following(a, 0, 1, 1), 6, 0x13), starts(following(a, 16, 3, 2))}},
         {"Recording 1"}},
        {"a jump inside a file that also continues the previous file",
         {{starts(a)}, {goes_on(continued), starts(following(continued, 5, 10, 2))}}, {"Recording 1", "---"}},
        {"the next file follows the last good record, not a damaged one",
         {{starts(a), damage(garbage_record(4))}, {goes_on(following(a, 0, 5, 1))}}, {"Recording 1", "---"}},
        {"a garbage sector at the start: the file yields nothing",
         {{starts(a)}, {damage(garbage_record(5)), damage(lemi417_bytes(following(a, 16, 5, 1)))}},
         {"Recording 1", ""}},
        {"a file of one bad record", {{spoilt_record(a, 6, 0x13)}}, {""}},
    };
    for (const DamageCase &c : cases)
        expect_import(c, ".b01");
}

TEST_F(Damage, Lemi424LinesOutOfTimeStartRecordingsAndCutLinesDeliverNothing)
{
    // 959 lines put the next line at row 960, the last of a block, and 960 lines put it at row
    // 961, the first of the next.
    const Lemi424Fixture t = lines(100), one = lines(1), t959 = lines(959), t960 = lines(960);
    const Lemi424Fixture continued = following(t, 0, 10, 1);
    // Seven seconds late and at another position, to show that the second header is not filled
    // from the first line of the file.
    Lemi424Fixture elsewhere = following(t, 7, 10, 1);
    elsewhere.latitude = "4950.12340";
    elsewhere.lat_hemisphere = 'S';
    const Lemi424Fixture narrow = lines(20, 13);
    // A line of 12 fields at exactly the expected second, placed in a file whose first line has
    // 24. Its time is good, so only the missing fields can make it deliver nothing.
    const std::string short_line = lemi424_text(following(lines(100, 12), 0, 1, 1));
    std::vector<DamageCase> cases = {
        {"a missing second", {{starts(t), starts(following(t, 1, 50, 1))}}, {"Recording 1"}},
        {"a doubled second", {{starts(t), starts(following(t, -1, 50, 1))}}, {"Recording 1"}},
        {"a backward jump", {{starts(t), starts(following(t, -30, 50, 1))}}, {"Recording 1"}},
        {"an hour's jump", {{starts(t), starts(following(t, 3600, 50, 1))}}, {"Recording 1"}},
        {"at the first line after the file's first", {{starts(one), starts(following(one, 1, 5, 1))}}, {"Recording 1"}},
        {"at row 960 of a block", {{starts(t959), starts(following(t959, 1, 5, 1))}}, {"Recording 1"}},
        {"at row 961 of a block", {{starts(t960), starts(following(t960, 1, 5, 1))}}, {"Recording 1"}},
        {"at the last line", {{starts(t), starts(following(t, 1, 1, 1))}}, {"Recording 1"}},
        {"the new recording's position comes from its own first line", {{starts(t), starts(elsewhere)}}, {"Recording 1"}},
        {"a jump in a file of 13 fields: no electric values, no position",
         {{starts(narrow), starts(following(narrow, 2, 5, 1))}}, {"Recording 1"}},
        {"a short line in the middle costs its second",
         {{starts(t), damage(short_line), starts(following(t, 1, 5, 2))}}, {"Recording 1"}},
        {"a jump inside a file that also continues the previous file",
         {{starts(t)}, {goes_on(continued), starts(following(continued, -5, 10, 2))}}, {"Recording 1", "---"}},
        {"the next file follows the last whole line, not a cut one",
         {{starts(t), cut_line(following(t, 0, 1, 1), 3, false)}, {goes_on(continued)}}, {"Recording 1", "---"}},
        // With 13 fields a line needs 13: field 13 (E2) is not delivered, so the row is the whole line's.
        {"a file of 13 fields whose last line is cut inside its 13th field",
         {{starts(narrow), cut_line(following(narrow, 0, 1, 1), 13, true)}}, {"Recording 1"}},
        {"a file of 13 fields whose last line is cut inside its 12th field",
         {{starts(narrow), cut_line(following(narrow, 0, 1, 1), 12, false)}}, {"Recording 1"}},
    };
    // A cut inside field 16 or later leaves fields 1 to 15 whole, and the row is still that of the
    // whole line. A cut inside field 15 or earlier delivers nothing, so only the 100 rows before
    // it remain.
    for (int field = 1; field <= 24; ++field)
        cases.push_back({"the last line cut inside field " + std::to_string(field),
                         {{starts(t), cut_line(following(t, 0, 1, 1), field, field >= 16)}}, {"Recording 1"}});
    for (const DamageCase &c : cases)
        expect_import(c, ".txt");
}

// A damaged line costs its own second, not the rest of the file: the good lines after it
// continue the recording when they follow the last sample delivered, and start one otherwise.
TEST_F(Damage, ADamagedLemi424LineCostsOnlyItsOwnSecond)
{
    const Lemi424Fixture t = lines(100), one = lines(1), t959 = lines(959), t960 = lines(960);
    // Its last line is 23:59:59 on 30 April, so the next good second is 00:00:00 on 1 May. Written
    // as 31 April it would give the same seconds count in civil_to_seconds, which checks no
    // ranges; only a calendar check tells the two apart.
    const Lemi424Fixture end_of_april = {.start = {2015, 4, 30, 23, 59, 0}, .lines = 60};
    // The same for the hour: the line after 23:59:59 on 23 July, written as 24:00:00 of that day,
    // has the seconds count of 00:00:00 on 24 July.
    const Lemi424Fixture end_of_day = {.start = {2015, 7, 23, 23, 59, 0}, .lines = 60};
    // Enough lines that the damaged one after them crosses the end of the first 256 KiB read.
    // (the line is over 100 bytes long and starts 20 bytes or fewer before that end).
    constexpr std::size_t first_read = 256 * 1024;
    // Builds the whole text to measure it, so line lengths need not be equal.
    const auto size_of = [](int count) { return lemi424_text(lines(count)).size(); };
    // A first guess from the average length of 100 lines, which spares building the text for each
    // count from 1 up. The loops below then correct it down or up, to the largest count whose text
    // is at most first_read - 20 bytes long.
    int before_boundary = static_cast<int>(first_read * 100 / size_of(100));
    while (size_of(before_boundary) > first_read - 20)
        --before_boundary;
    while (size_of(before_boundary + 1) <= first_read - 20)
        ++before_boundary;
    const Lemi424Fixture to_boundary = lines(before_boundary);
    // Here good lines follow the damage in the same file. A damaged line at the expected second
    // leaves a gap of one second, so the lines from error 1 on need a header; three such lines
    // need error 3. Damage that stands for no second of its own, such as a repeated one or
    // inserted lines of garbage, leaves no gap, and the rows go on. The 512 zero bytes hold no
    // line feed, so they become part of the line behind them and cost its second.
    const std::vector<DamageCase> cases = {
        {"a changed character in the middle",
         {{starts(t), lettered(following(t, 0, 1, 1)), starts(following(t, 1, 50, 2))}}, {"Recording 1"}},
        {"at the second line", {{starts(one), lettered(following(one, 0, 1, 1)), starts(following(one, 1, 50, 2))}},
         {"Recording 1"}},
        {"at the last line", {{starts(t), lettered(following(t, 0, 1, 1))}}, {"Recording 1"}},
        {"at row 960 of a block",
         {{starts(t959), lettered(following(t959, 0, 1, 1)), starts(following(t959, 1, 20, 2))}}, {"Recording 1"}},
        {"at row 961 of a block",
         {{starts(t960), lettered(following(t960, 0, 1, 1)), starts(following(t960, 1, 20, 2))}}, {"Recording 1"}},
        {"across the end of the first read",
         {{starts(to_boundary), lettered(following(to_boundary, 0, 1, 1)), starts(following(to_boundary, 1, 20, 2))}},
         {"Recording 1"}},
        {"three damaged lines in a row",
         {{starts(t), lettered(following(t, 0, 3, 1)), starts(following(t, 3, 50, 2))}}, {"Recording 1"}},
        {"month 13", {{starts(t), retimed(following(t, 0, 1, 1), "2015 13 23 10 01 40"), starts(following(t, 1, 9, 2))}},
         {"Recording 1"}},
        {"31 April, which would count as 1 May",
         {{starts(end_of_april), retimed(following(end_of_april, 0, 1, 1), "2015 04 31 00 00 00"),
           starts(following(end_of_april, 1, 9, 2))}},
         {"Recording 1"}},
        {"hour 24, which would count as the next day",
         {{starts(end_of_day), retimed(following(end_of_day, 0, 1, 1), "2015 07 23 24 00 00"),
           starts(following(end_of_day, 1, 9, 2))}},
         {"Recording 1"}},
        {"a damaged line that repeats the previous second is simply gone",
         {{starts(t), lettered(following(t, -1, 1, 1)), goes_on(following(t, 0, 50, 2))}}, {"Recording 1"}},
        {"damage in a file that continues the previous file",
         {{starts(t)}, {goes_on(following(t, 0, 10, 1)), lettered(following(t, 10, 1, 2)), starts(following(t, 11, 20, 3))}},
         {"Recording 1", "---"}},
        {"damage followed by a real time jump",
         {{starts(t), lettered(following(t, 0, 1, 1)), starts(following(t, 60, 20, 2))}}, {"Recording 1"}},
        {"512 zero bytes joined to a line",
         {{starts(t), damage(std::string(512, '\0') + lemi424_text(following(t, 0, 1, 1))), starts(following(t, 1, 50, 2))}},
         {"Recording 1"}},
        {"512 random bytes with line feeds between two lines",
         {{starts(t), damage(garbage_text(7, 512)), goes_on(following(t, 0, 50, 2))}}, {"Recording 1"}},
    };
    for (const DamageCase &c : cases)
        expect_import(c, ".txt");

    // The host may refuse the recording that starts after the damage: a refusal, as at any start.
    host.options().refuse_header_at = 2;
    // The result must be 1 and the import must end in the first file, though the second file would
    // continue the refused recording. The message is still the name of the first recording.
    expect_import({"the header after the damage refused",
                   {{starts(t), lettered(following(t, 0, 1, 1)), starts(following(t, 1, 3, 2))},
                    {goes_on(following(t, 4, 2, 3))}},
                   {"Recording 1"}},
                  ".txt", 1, 1);
}

// The header is refused once at the file's first sample and once at a jump within it, for both
// formats. The two must end the import alike and differ only in the message left for the file.
TEST_F(Damage, ARefusedHeaderInsideAFileIsARefusalAndTheStatusStaysWhatTheFirstSampleDecided)
{
    const Lemi417Fixture a = records(30);
    const Lemi424Fixture t = lines(30);
    // next_file starts right after the last sample of jump, so it would be a plain continuation if
    // the import went on to it.
    const struct {
        Piece first, jump, next_file;
        std::string_view extension;
    } kinds[] = {
        {starts(a), starts(following(a, 1, 3, 1)), goes_on(following(following(a, 1, 3, 1), 0, 2, 2)), ".b01"},
        {starts(t), starts(following(t, 1, 3, 1)), goes_on(following(following(t, 1, 3, 1), 0, 2, 2)), ".txt"},
    };
    // The host names every recording it is offered, refused or not; the name of the second is not used.
    const struct {
        // Counted from 1: header 1 opens the file and header 2 belongs to the jump. With the first
        // refused no recording was begun and the message is empty; with the second refused the
        // first recording's name is already set.
        int refused_header;
        const char *message;
    } refusals[] = {{1, ""}, {2, "Recording 1"}};
    for (const auto &kind : kinds)
        for (const auto &refusal : refusals) {
            // Must be set before the import, and is set anew for each pass because the host is
            // kept across both loops.
            host.options().refuse_header_at = refusal.refused_header;
            // The refusal stops the import before the next file.
            expect_import({std::string(kind.extension) + ", header " + std::to_string(refusal.refused_header) + " refused",
                           {{kind.first, kind.jump}, {kind.next_file}},
                           {refusal.message}},
                          kind.extension, 1, 1);
        }
}

// Works on lines of a recorded file instead of fixtures, so the expected calls are read back from
// a text file by expected_text_file.
TEST_F(Damage, ARealLemi424FileWithALineDeletedDoubledDamagedOrAnHourLate)
{
    const std::string original = read_text(std::string(ZEL_REALDATA_DIR) + "/202010010000.TXT");
    // The first 120 lines cover 00:00:00 to 00:01:59, one per second, so a line's index is its
    // number of seconds after midnight.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < 120; ++i)
        lines.push_back(line_of(original, i));
    // The edits and the expected starts below rest on index 59 being 00:00:59; with other data
    // they would test something else, so the test stops here.
    ASSERT_EQ(lines[59].substr(0, 19), "2020 10 01 00 00 59");
    std::vector<std::string> deleted = lines, doubled = lines, hour_late = lines;
    // 00:01:00 moves up to index 59 and follows 00:00:58, so the second run starts at that index.
    deleted.erase(deleted.begin() + 59);
    // The copy goes in before the line it equals, so index 60 is the second 00:00:59 and breaks
    // the sequence.
    doubled.insert(doubled.begin() + 59, lines[59]);
    // Characters 11 and 12 are the hour in "2020 10 01 00 00 59". From index 60 on, 00:01:00
    // becomes 01:01:00, and the changed lines still follow each other second by second.
    for (std::size_t i = 60; i < hour_late.size(); ++i)
        hour_late[i].replace(11, 2, "01");
    const struct {
        const char *what;
        std::vector<std::string> lines;
        // Indexes into the edited lines, not the original ones, at which a recording must begin.
        std::vector<std::size_t> run_starts;
        // Seconds since 1970, with 00:00:00 of that day at 1601510400: 60 more for the deleted
        // line, 59 for the doubled one, and 3660 for the late hour.
        std::int32_t last_start; // header start of the second recording
    } cases[] = {
        {"line 60 deleted", deleted, {0, 59}, 1601510460},      // 00:01:00, 60 samples to 00:01:59
        {"line 60 doubled", doubled, {0, 60}, 1601510459},      // 00:00:59 again
        {"an hour later from line 61", hour_late, {0, 60}, 1601514060}, // 01:01:00
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        std::string text;
        for (const std::string &line : c.lines)
            text += line;
        const std::string path = folder.write("202010010000.TXT", text);
        ImportPlan plan;
        plan.base_directory = folder.path().string();
        plan.file_names = {"202010010000.TXT"};
        host.clear_calls();
        EXPECT_EQ(host.import(plan).result, 0);
        expect_calls(host.calls(), {expected_text_file(path, "Recording 1", c.run_starts)});
        // Checks the start against a constant worked out by hand, independently of the helper that
        // formed the other expectations from the file.
        EXPECT_EQ(header_start(host.calls_of(CallKind::put_header).at(1)), c.last_start);
    }

    // One character changed on line 30 (00:00:29) costs that second alone: 29 samples from
    // 00:00:00, then 90 from 00:00:30 to 00:01:59, as if the line were not there.
    std::vector<std::string> damaged = lines, without = lines;
    // Again fixes index to second, here for the line that is about to be damaged.
    ASSERT_EQ(lines[29].substr(0, 19), "2020 10 01 00 00 29");
    damaged[29].replace(damaged[29].find("23773.465"), 1, "X");
    without.erase(without.begin() + 29);
    // Two folders, because both files bear the same name: one is imported, the other only serves
    // to form the expectation.
    TempDir folder, expectation;
    const auto joined = [](const std::vector<std::string> &parts) {
        std::string text;
        for (const std::string &part : parts)
            text += part;
        return text;
    };
    folder.write("202010010000.TXT", joined(damaged));
    const std::string without_path = expectation.write("202010010000.TXT", joined(without));
    ImportPlan plan;
    plan.base_directory = folder.path().string();
    plan.file_names = {"202010010000.TXT"};
    host.clear_calls();
    EXPECT_EQ(host.import(plan).result, 0);
    // In the text without the line, index 29 is 00:00:30, where the second recording must start;
    // its header then states 1601510400 + 30.
    expect_calls(host.calls(), {expected_text_file(without_path, "Recording 1", {0, 29})});
    EXPECT_EQ(header_start(host.calls_of(CallKind::put_header).at(1)), 1601510430);
}

// Asks the plug-in's probe about files whose first record differs in one head byte, to show which
// values still count as a time.
TEST_F(Damage, AFileWhoseFirstRecordHoldsNoCalendarTimeIsNotRecognised)
{
    // The offsets used are 4 for the station, 5 for the year, 6 month, 7 day, 8 hour, 9 minute and
    // 10 second. The year byte 0x1A would weigh 20, a plausible year, so only the check of the
    // nibbles can refuse it.
    const struct {
        const char *what;
        std::size_t offset;
        std::uint8_t value;
        bool recognised;
    } cases[] = {
        {"a nibble above 9 in the year", 5, 0x1A, false},  {"a nibble above 9 in the second", 10, 0xA0, false},
        {"month 0", 6, 0x00, false},                       {"month 13", 6, 0x13, false},
        {"day 0", 7, 0x00, false},                         {"31 June", 6, 0x06, false},
        {"hour 24", 8, 0x24, false},                       {"minute 60", 9, 0x60, false},
        {"second 60", 10, 0x60, false},                    {"31 July", 6, 0x07, true},
        {"a station byte above 99 is no time", 4, 0xFA, true},
    };
    // Day 31 lets the month byte alone decide: with 0x06 the date is 31 June and refused, with
    // 0x07 it is 31 July and accepted. The latter is the start's own month and serves as the
    // control.
    const Lemi417Fixture day_31 = {.station = 12, .start = {2015, 7, 31, 23, 59, 59}, .records = 2};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        const std::vector<std::uint8_t> bytes = with_byte(lemi417_bytes(day_31), c.offset, c.value);
        const std::string path = folder.write("L12_1.b01", bytes);
        std::array<char, 16> station{};
        // Values the probe would not give by itself, so that a write can be told from none: when
        // the file is not recognised, the last argument must still be -9.
        std::int32_t start = -7, recognised = -9;
        EXPECT_EQ(host.plugin().probe(path.c_str(), station.data(), 16, &start, &recognised), c.recognised ? 1 : 0);
        EXPECT_EQ(recognised, c.recognised ? 1 : -9);
    }
    // 2016 is a leap year as a multiple of 4 and 2000 as a multiple of 400, while February 2015
    // ends on the 28th.
    const struct {
        CivilTime day;
        bool recognised;
    } leap_days[] = {{{2016, 2, 29, 0, 0, 0}, true}, {{2000, 2, 29, 12, 0, 0}, true}, {{2015, 2, 29, 0, 0, 0}, false}};
    for (const auto &leap : leap_days) {
        TempDir folder;
        Lemi417Fixture f = records(1);
        f.start = leap.day;
        std::vector<std::uint8_t> bytes = lemi417_bytes(f);
        if (!leap.recognised) // 2015-03-01 written as the 29th of February
            bytes = with_byte(with_byte(bytes, 6, 0x02), 7, 0x29);
        const std::string path = folder.write("L12_1.b01", bytes);
        std::int32_t start = 0, recognised = 0;
        // No station is asked for here: the probe gets a null buffer of length 0 and must give the
        // same answer about the file.
        EXPECT_EQ(host.plugin().probe(path.c_str(), nullptr, 0, &start, &recognised), leap.recognised ? 1 : 0)
            << leap.day.year;
    }
}

} // namespace
} // namespace lemi::test
