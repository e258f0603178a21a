#include <gtest/gtest.h>

#include <algorithm>

#include "time/civil_time.h"
#include "reader/reader_session.h"

namespace lemi::reader_test {
namespace {

struct Fixture {
    FileKind kind;
    std::vector<std::uint8_t> bytes;
};

// Copies the characters, so the text may be a temporary.
Fixture text_file(std::string_view text) { return {FileKind::lemi424, {text.begin(), text.end()}}; }

// Each record covers 16 seconds, so 60 of them last 960. A cut_to above zero keeps only that many
// bytes, and zero leaves the file whole.
Fixture records(int station, Seconds time, std::size_t count, std::size_t cut_to = 0)
{
    std::vector<std::uint8_t> bytes = lemi417_file({.station = station, .start = test::civil_of(time)}, count);
    if (cut_to > 0)
        bytes.resize(cut_to);
    return {FileKind::lemi417, std::move(bytes)};
}

struct ContinuityCase {
    const char *what;
    std::vector<Fixture> files;
    std::vector<const char *> statuses; // "name": a new recording; "---": continued; "": unread
};

const Seconds T = 1235865600;                                  // 2009-03-01 00:00:00
const Seconds noon = civil_to_seconds(2023, 1, 5, 12, 0, 0);
const Seconds in_2050 = civil_to_seconds(2050, 6, 1, 0, 0, 0); // beyond 32-bit seconds
const Seconds before_1970 = civil_to_seconds(1969, 12, 31, 23, 59, 58);

TEST(Continuity, AFileContinuesTheOpenRecordingOnlyOneSecondAfterItOfTheSameStationAndKind)
{
    // Three lines from noon - 2 end at noon, so only noon + 1 joins; noon overlaps and noon + 2
    // leaves a gap. Two files of 960 seconds from T make T + 1920 the next expected time, and T +
    // 1930 is ten seconds late. A file cut to 32 bytes opens a recording without samples that
    // still expects T, while one cut to 31 bytes is not read and leaves the state alone.
    const ContinuityCase cases[] = {
        {"LEMI-424 joined",
         {text_file(counting_lines(noon - 2, 3)), text_file(counting_lines(noon + 1, 2))},
         {"name", "---"}},
        {"LEMI-424 overlap",
         {text_file(counting_lines(noon - 2, 3)), text_file(counting_lines(noon, 2))},
         {"name", "name"}},
        {"LEMI-424 gap",
         {text_file(counting_lines(noon - 2, 3)), text_file(counting_lines(noon + 2, 2))},
         {"name", "name"}},
        {"LEMI-417 joined, then a gap of ten seconds",
         {records(7, T, 60), records(7, T + 960, 60),
          records(7, T + 1930, 60)},
         {"name", "---", "name"}},
        {"across station",
         {records(7, T, 60), records(8, T + 960, 2)},
         {"name", "name"}},
        {"from LEMI-417 to LEMI-424 of the same station text",
         {records(0, noon - 16, 1), text_file(counting_lines(noon, 2))},
         {"name", "name"}},
        {"from LEMI-424 to LEMI-417",
         {text_file(counting_lines(noon - 2, 2)), records(0, noon, 1)},
         {"name", "name"}},
        {"a file without a complete record still expects its next sample",
         {records(7, T, 1, 32), records(7, T, 2)},
         {"name", "---"}},
        {"a recording without samples ends the one before",
         {records(7, T, 60), records(7, T + 5000, 1, 40),
          records(7, T + 960, 1)},
         {"name", "name", "name"}},
        {"an unreadable file in between changes nothing",
         {records(7, T, 60), records(9, T, 1, 31),
          text_file("no values here\n"), records(7, T + 960, 1)},
         {"name", "", "", "---"}},
        {"after 2038",
         {records(7, in_2050, 60), records(7, in_2050 + 960, 1)},
         {"name", "---"}},
        {"before 1970",
         {text_file(counting_lines(before_1970, 2)), text_file(counting_lines(before_1970 + 2, 2))},
         {"name", "---"}},
    };
    for (const ContinuityCase &c : cases) {
        SCOPED_TRACE(c.what);
        // One session for all files of a case, and a new one for the next, so no open recording
        // carries over between cases.
        ReaderSession session;
        session.sink.name_to_write = "name";
        for (std::size_t f = 0; f < c.files.size(); ++f)
            EXPECT_EQ(session.read(c.files[f].bytes, c.files[f].kind), status_of(c.statuses[f])) << "file " << f + 1;
        // The string_view compares characters; == on the const char pointers would compare
        // addresses.
        const auto new_recordings = std::count_if(c.statuses.begin(), c.statuses.end(),
                                                  [](std::string_view s) { return s == "name"; });
        // A continued or unread file must not send a header.
        EXPECT_EQ(session.sink.headers().size(), static_cast<std::size_t>(new_recordings));
    }
}

TEST(Continuity, ResetStartsEveryImportWithNoRecordingOpen)
{
    const Continuity reset{};
    EXPECT_FALSE(reset.last_second.has_value());
    EXPECT_FALSE(follows_last_second(reset, 0));

    // No second follows an import's start, not even one long before 1970.
    ReaderSession session;
    session.read(counting_lines(civil_to_seconds(1969, 12, 31, 21, 13, 21), 1));
    EXPECT_EQ(session.sink.headers().size(), 1u);
}

// A LEMI-424 recording that starts after a LEMI-417 one carries station 0, not the other's.
TEST(Continuity, EveryFileTellsTheStationOfItsKind)
{
    ReaderSession session;
    session.read(lemi417_file({.station = 47}, 1), FileKind::lemi417);
    session.read(counting_lines(T, 1));
    const auto headers = session.sink.headers();
    // Stops the test here if a header is missing, because the next line uses the second one.
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(received_header(*headers[1]), expected_header(lemi424_recording(T)));
}

} // namespace
} // namespace lemi::reader_test
