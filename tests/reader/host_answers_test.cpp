/*
 * Sets up a host that names, refuses or lacks its functions, and checks what the reader still does
 * with a well-formed file. A session is given its host answers first, then reads one file, and the
 * status text, the recorded host calls and the shared state are compared afterwards. A refusal
 * sets import_aborted, yet reading goes on to the end of the file.
 */
#include <gtest/gtest.h>

#include "identification/civil_time.h"
#include "reader/lemi417_writer.h"
#include "reader/lemi424_writer.h"
#include "reader/reader_session.h"

namespace lemi::reader_test {
namespace {

// Equals the default time in Lemi417Head, so lemi417_file({}, n) starts at the same second.
const Seconds T = 1235865600;

TEST(HostAnswers, TheNameTheHostWritesBecomesTheStatusCutTo128Characters)
{
    // The explicit lengths keep the zero bytes inside the strings; a plain literal would end at
    // the first one.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Recording 1", "Recording 1"},
        {std::string("Rec 12\0", 7), std::string("Rec 12\0", 7)},
        {std::string("Rec\0 tail", 9), std::string("Rec\0 tail", 9)},
        {std::string(512, 'x'), std::string(128, 'x')},
        {"  leading blanks stay", "  leading blanks stay"},
    };
    for (const auto &[written, status] : cases) {
        SCOPED_TRACE(written);
        ReaderSession session;
        session.host.name_to_write = written;
        EXPECT_EQ(session.read_file("L7_1.b01", lemi417_file({}, 1)), status_of(status));
        // The host must find its 512-character name field filled with blanks, not with leftovers.
        EXPECT_EQ(session.host.headers().at(0)->name_received, std::string(512, ' '));
        EXPECT_FALSE(session.state->import_aborted);
    }
}

TEST(HostAnswers, ARefusedHeaderLeavesTheStatusBlankAndTheSamplesAreStillOffered)
{
    const std::pair<const char *, std::vector<std::uint8_t>> files[] = {
        {"L7_1.b01", lemi417_file({.time = T}, 61)},
        {"2.txt", [] {
             const std::string text = lemi424_lines(T, 961);
             return std::vector<std::uint8_t>(text.begin(), text.end());
         }()},
    };
    for (const auto &[name, bytes] : files) {
        SCOPED_TRACE(name);
        ReaderSession session;
        session.host.header_answer = 1;
        // The host writes a name and still refuses, so a blank status shows that the name was
        // dropped.
        session.host.name_to_write = "refused";
        EXPECT_EQ(session.read_file(name, bytes), status_of(""));
        EXPECT_TRUE(session.state->import_aborted);
        EXPECT_EQ(session.host.headers().size(), 1u);
        // 61 records give 976 samples, sent as 960 and 16; 961 text lines give 960 and 1.
        EXPECT_EQ(session.host.block_sizes().size(), 2u);
    }
}

TEST(HostAnswers, ARefusedBlockDoesNotStopTheFile)
{
    // Any non-zero answer is a refusal, positive or negative, whether it meets the first, a middle
    // or the last block.
    const std::vector<std::vector<std::int32_t>> answer_lists = {{1}, {0, 7}, {0, 0, -1}, {1, 1, 1}};
    for (const std::vector<std::int32_t> &answers : answer_lists) {
        ReaderSession session;
        session.host.samples_answers = answers;
        session.host.name_to_write = "name";
        EXPECT_EQ(session.read_file("L7_1.b01", lemi417_file({.time = T}, 121)), status_of("name"));
        EXPECT_EQ(session.host.block_sizes(), (std::vector<std::int32_t>{960, 960, 16}));
        EXPECT_TRUE(session.state->import_aborted);
        // The last of 121 records starts at T + 1920 and its sixteenth sample is 15 s later,
        // refused or not.
        EXPECT_EQ(session.state->continuity.last_record_time, static_cast<double>(T + 120 * 16 + 15));
    }
    // The reader never clears the flag.
    ReaderSession session;
    session.state->import_aborted = true;
    session.read_file("L7_1.b01", lemi417_file({}, 1));
    EXPECT_TRUE(session.state->import_aborted);
}

TEST(HostAnswers, MissingHostFunctionsRefuse)
{
    ReaderSession session;
    const std::vector<std::uint8_t> bytes = lemi417_file({.time = T}, 2);
    const ZEL_HOST empty_table;
    StatusText status;
    read_recording(status, session.dir.write("L7_1.b01", bytes), lemi417_kind, empty_table, *session.state);
    EXPECT_EQ(std::string(status.data(), status.size()), status_of(""));
    EXPECT_TRUE(session.state->import_aborted);
    // Two records hold 32 samples, so the time moves on to T + 31 although no host function took
    // them.
    EXPECT_EQ(session.state->continuity.last_record_time, static_cast<double>(T + 31));
}

} // namespace
} // namespace lemi::reader_test
