/*
 * Checks how read_recording treats the answers of its sink, set per test in header_answer,
 * samples_answers and name_to_write. The name the sink writes while taking the header comes back
 * as the status; a refused header leaves the status blank. A refusal of header or samples sets
 * sink_refused in that file's report, but the reader still offers the remaining samples and moves
 * the continuity on.
 */
#include <gtest/gtest.h>

#include "time/civil_time.h"
#include "reader/reader_session.h"

namespace lemi::reader_test {
namespace {

const Seconds T = 1235865600;

constexpr SinkAnswer accepted = SinkAnswer::accepted;
constexpr SinkAnswer refused = SinkAnswer::refused;

TEST(SinkAnswers, TheNameTheSinkWritesBecomesTheStatusCutTo128Characters)
{
    // The explicit lengths keep the zero bytes in the strings; the reader must pass them on rather
    // than end the name there.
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
        session.sink.name_to_write = written;
        EXPECT_EQ(session.read(lemi417_file({}, 1), FileKind::lemi417), status_of(status));
        // The sink must be handed a blank buffer of 512 characters, four times the length of the
        // status.
        EXPECT_EQ(session.sink.headers().at(0)->name_received, std::string(512, ' '));
        EXPECT_FALSE(session.report.sink_refused);
    }
}

TEST(SinkAnswers, ARefusedHeaderLeavesTheStatusBlankAndTheSamplesAreStillOffered)
{
    // Both files pass the block size of 960 by a little: 961 lines give 960 + 1 samples, 61
    // records of 16 give 960 + 16, hence two blocks each.
    const std::string text = counting_lines(T, 961);
    const std::pair<FileKind, std::vector<std::uint8_t>> files[] = {
        {FileKind::lemi417, lemi417_file({.start = test::civil_of(T)}, 61)},
        {FileKind::lemi424, std::vector<std::uint8_t>(text.begin(), text.end())},
    };
    for (const auto &[kind, bytes] : files) {
        SCOPED_TRACE(kind == FileKind::lemi417 ? "LEMI-417" : "LEMI-424");
        ReaderSession session;
        session.sink.header_answer = refused;
        session.sink.name_to_write = "refused";
        EXPECT_EQ(session.read(bytes, kind), status_of(""));
        EXPECT_TRUE(session.report.sink_refused);
        EXPECT_EQ(session.sink.headers().size(), 1u);
        EXPECT_EQ(session.sink.block_sizes().size(), 2u);
    }
}

TEST(SinkAnswers, ARefusedBlockDoesNotStopTheFile)
{
    // 121 records of 16 samples make 1936, sent as 960 + 960 + 16. Answer i goes to block i, so
    // the refusal falls on the first, middle, last or every block.
    const std::vector<std::vector<SinkAnswer>> answer_lists = {
        {refused}, {accepted, refused}, {accepted, accepted, refused}, {refused, refused, refused}};
    for (const std::vector<SinkAnswer> &answers : answer_lists) {
        ReaderSession session;
        session.sink.samples_answers = answers;
        session.sink.name_to_write = "name";
        EXPECT_EQ(session.read(lemi417_file({.start = test::civil_of(T)}, 121), FileKind::lemi417), status_of("name"));
        EXPECT_EQ(session.sink.block_sizes(), (std::vector<std::int32_t>{960, 960, 16}));
        EXPECT_TRUE(session.report.sink_refused);
        EXPECT_EQ(session.state->continuity.last_second, Seconds{T + 120 * 16 + 15});
    }
    // Each file reports its own answers: a refusal before does not carry over.
    ReaderSession session;
    // The single refusal is used up by the first read.
    session.sink.samples_answers = {refused};
    session.read(lemi417_file({}, 1), FileKind::lemi417);
    session.read(lemi417_file({}, 1), FileKind::lemi417);
    EXPECT_FALSE(session.report.sink_refused);
}

TEST(SinkAnswers, ASinkThatRefusesEverythingStillGetsTheWholeFile)
{
    ReaderSession session;
    session.sink.header_answer = refused;
    session.sink.samples_answers = {refused};
    EXPECT_EQ(session.read(lemi417_file({.start = test::civil_of(T)}, 2), FileKind::lemi417), status_of(""));
    EXPECT_TRUE(session.report.sink_refused);
    // Two records fit one block, so the single refusal covers all samples.
    EXPECT_EQ(session.sink.block_sizes(), std::vector<std::int32_t>{32});
    EXPECT_EQ(session.state->continuity.last_second, Seconds{T + 31});
}

} // namespace
} // namespace lemi::reader_test
