/*
 * Checks that identify_recording and identify_file find the station and start time of a recording,
 * and that recording_kind picks the format from the name. In-memory content goes through the
 * identify_bytes overloads into a MemorySource; path tests go through identify_file with real
 * files, folders and pipes. Both end in expect_found or expect_not_found, which compare station
 * and start as well, so a failure must also leave these blank and zero.
 */
#include "boundary/formats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "input/memory_source.h"
#include "support/special_files.h"
#include "support/temp_dir.h"
#include "support/whole_path.h"

namespace lemi {
namespace {

constexpr FileKind text = FileKind::lemi424;
constexpr FileKind binary = FileKind::lemi417;

std::string padded_station(std::string_view digits)
{
    std::string station(digits);
    station.resize(8, ' ');
    return station;
}

std::string station_of(const RecordingIdentity &identity) { return {identity.station.begin(), identity.station.end()}; }

RecordingIdentity identify_bytes(std::string_view content, FileKind kind)
{
    MemorySource source({reinterpret_cast<const std::uint8_t *>(content.data()), content.size()});
    return identify_recording(source, kind);
}

RecordingIdentity identify_bytes(const std::vector<std::uint8_t> &content, FileKind kind)
{
    MemorySource source(content);
    return identify_recording(source, kind);
}

void expect_found(const RecordingIdentity &identity, std::string_view station, Seconds start,
                  std::string_view what)
{
    EXPECT_TRUE(identity.found) << what;
    EXPECT_EQ(station_of(identity), padded_station(station)) << what;
    EXPECT_EQ(identity.start_seconds, start) << what;
}

// Start second 0 is also a real time, 1970-01-01, so found is what tells a failure from a
// recording.
void expect_not_found(const RecordingIdentity &identity, std::string_view what)
{
    EXPECT_FALSE(identity.found) << what;
    EXPECT_EQ(station_of(identity), padded_station("")) << what;
    EXPECT_EQ(identity.start_seconds, 0) << what;
}

// A LEMI-417 record head with the given bytes 4 to 10 (station, date and time).
std::vector<std::uint8_t> record_head(const std::vector<std::uint8_t> &station_and_time, std::size_t size = 32)
{
    // size must be at least 4 plus the number of bytes given, or the copy runs past the end. Bytes
    // left out stay zero, so a head given without its time reads as midnight.
    std::vector<std::uint8_t> bytes(size, 0);
    std::copy(station_and_time.begin(), station_and_time.end(), bytes.begin() + 4);
    return bytes;
}

// count copies of c, then text: a long first line. Appended rather than concatenated, which
// GCC 12 mistakes in the 32-bit cross build for a write past a short string's buffer.
std::string long_line(std::size_t count, char c, std::string_view text)
{
    std::string line(count, c);
    line.append(text);
    return line;
}

struct TextCase {
    const char *what;
    std::string content;
};

TEST(Identification, TextFilesStartAtTheirFirstSixIntegers)
{
    // Every content gives 2013-06-02 10:20:30, with ",," making no empty field. In the 505-blank
    // case the first 512 characters hold just "2013 6 "; a reader that cut the line there would go
    // on with 2009 from the second line and get other values.
    const std::vector<TextCase> cases = {
        {"blanks", "2013 6 2 10 20 30 23773.506 228.549 41840.909\n2013 6 2 10 20 31\n"},
        {"commas", "2013,6,2,10,20,30,1.0,2.0\n"},
        {"tabs and mixed", "\t2013 ,6\t2,, 10 20 30\n"},
        {"over two lines", "2013 6 2\n10 20 30\n"},
        {"over several lines with blank ones", "2013\n\n6 2\r\n   \n10\r\n20 30"},
        {"crlf", "2013 6 2 10 20 30 1.5\r\n"},
        {"no line end", "2013 6 2 10 20 30"},
        {"signs", "+2013 +6 +2 10 20 30\n"},
        {"garbage after the sixth value", "2013 6 2 10 20 30 abc 12.5 ***\n"},
        // Identification reads fields, not the reader's lines of at most 512 characters.
        {"a first line of 505 blanks before its numbers", long_line(505, ' ', "2013 6 2 10 20 30 1.5\n2009 3 1 0 0 7\n")},
        {"the sixth value beyond 512 characters", "2013 6 2 10 20" + long_line(600, ' ', "30\n")},
    };
    for (const TextCase &c : cases)
        expect_found(identify_bytes(c.content, text), "0", 1370168430, c.what);
}

TEST(Identification, TextFilesThatDoNotStartWithSixIntegers)
{
    // Good values on a later line must not rescue a file that starts with a word. 3*10 would
    // complete the six values if it were expanded, 3000000000 exceeds the signed 32-bit limit of
    // 2147483647, and the 513 digits would still have the value 2013.
    const std::vector<TextCase> cases = {
        {"empty", ""},
        {"blank lines only", "\n   \n\r\n"},
        {"a word first", "date 2013 6 2 10 20 30\n"},
        {"a real among the six", "2013 6 2 10 20 12.5\n"},
        {"five values", "2013 6 2 10 20\n"},
        {"beyond 32 bits", "2013 6 2 10 20 3000000000\n"},
        {"a repeat count", "2013 6 2 3*10\n"},
        {"a list end", "2013 6 2 10 / 30\n"},
        {"a long first line whose word lies beyond 512 characters", long_line(520, ' ', "abc\n2013 6 2 10 20 30\n")},
        {"a carriage return inside a field", "2013 6 2 10 20 3\r0\n"},
        {"a field of 513 digits", long_line(508, '0', "02013 6 2 10 20 30\n")},
    };
    for (const TextCase &c : cases)
        expect_not_found(identify_bytes(c.content, text), c.what);
}

TEST(Identification, YearIsUsedAsWritten)
{
    // Year 13 is not taken as 2013, so it lies far before 1970 and the count is negative. The
    // count for 2070 does not fit a signed 32-bit integer.
    expect_found(identify_bytes("13 6 2 10 20 30\n", text), "0", -61743735570LL, "year 13");
    expect_found(identify_bytes("2070 1 1 0 0 0\n", text), "0", 3155760000LL, "2070");
}

TEST(Identification, RealRecordings)
{
    const std::string dir = ZEL_REALDATA_DIR;
    expect_found(identify_file(dir + "/202010010000.TXT", text), "0", 1601510400, "2020-10-01");
    expect_found(identify_file(dir + "/202010020000.TXT", text), "0", 1601596800, "2020-10-02");
    expect_found(identify_file(dir + "/example_lemi.txt", text), "0", 1601769600, "2020-10-04");
}

TEST(Identification, BinaryFilesFromTheirFirstRecordHead)
{
    // Each byte holds two decimal digits: station 47, then 09 03 01 is 2009-03-01 and the zeros
    // are midnight. Bytes 0 to 3 stay zero, and the head must be found all the same.
    const std::vector<std::uint8_t> head = record_head({0x47, 0x09, 0x03, 0x01, 0x00, 0x00, 0x00});
    expect_found(identify_bytes(head, binary), "47", 1235865600, "32 bytes");
    expect_found(identify_bytes(record_head({0x47, 0x09, 0x03, 0x01}, 512), binary), "47", 1235865600,
                 "a whole record");
    expect_found(identify_bytes(record_head({0x85, 0x99, 0x12, 0x31, 0x23, 0x59, 0x59}), binary), "85",
                 4102444799LL, "2099");
    // A head whose date and time the calendar does not have is damage, not a recording.
    expect_not_found(identify_bytes(std::vector<std::uint8_t>(32, 0), binary), "32 zero bytes");
    // The text is exactly 32 bytes, so its length passes. Bytes 5 to 7 are "6 2", 0x36 0x20 0x32,
    // which read as month 20 and day 32.
    expect_not_found(identify_bytes("2013 6 2 10 20 30 and more text\n", binary), "text read as a record head");
    expect_not_found(identify_bytes(record_head({0x47, 0x09, 0x13, 0x01}), binary), "month 13");
    expect_not_found(identify_bytes(record_head({0x47}, 31), binary), "31 bytes");
    // The vector type is spelled out because a bare {} would fit both overloads.
    expect_not_found(identify_bytes(std::vector<std::uint8_t>{}, binary), "empty");
}

TEST(Identification, OnlyRegularFilesOpen)
{
    test::TempDir dir;
    const auto path = [&dir](const char *name) { return (dir.path() / name).string(); };
    std::filesystem::create_directory(path("folder.txt"));
    std::filesystem::create_directory(path("L1_0001.b01"));
    // Opening a pipe for reading normally waits for a writer, so a reader that opened first and
    // checked later could hang here.
    const test::Pipe text_pipe(dir, "fifo.txt"), binary_pipe(dir, "L1_0002.b01");
    for (const char *name : {"folder.txt", "L1_0001.b01", "missing.txt", "missing.b01"})
        expect_not_found(identify_file(path(name), recording_kind(name)), name);
    for (const test::Pipe *pipe : {&text_pipe, &binary_pipe})
        expect_not_found(identify_file(pipe->path(), recording_kind(pipe->path())), pipe->path());
    for (const FileKind kind : {text, binary}) {
        expect_not_found(identify_file(test::device_path, kind), "device");
        expect_not_found(identify_file("", kind), "empty path");
    }
}

TEST(Identification, EveryFileIsClosed)
{
    test::TempDir dir;
    const std::vector<std::string> paths = {
        dir.write("good.txt", "2013 6 2 10 20 30\n"), dir.write("word.txt", "date\n"),
        dir.write("short.txt", "2013 6\n"),           dir.write("good.b01", record_head({0x47, 0x09, 0x03, 0x01})),
        dir.write("short.b01", record_head({0x47}, 31))};
    std::filesystem::create_directory(dir.path() / "folder.txt");
    // Counted after the files are written, so that their creation does not affect the comparison.
    // The paths cover success, early failure and a folder, and three rounds make a leak add up.
    const int before = test::open_descriptor_count();
    for (int round = 0; round < 3; ++round) {
        for (const std::string &path : paths)
            identify_file(path, recording_kind(path));
        identify_file((dir.path() / "folder.txt").string(), text);
    }
    EXPECT_EQ(test::open_descriptor_count(), before);
}

TEST(Recognition, KindFromTheTrimmedNameAlone)
{
    struct Case {
        std::string_view name;
        FileKind kind;
    };
    // The ending is matched without regard to case, and the other names fall to binary, even an
    // empty one. In the last case the escape \x0E ends at T, which is no hex digit, leaving four
    // characters.
    constexpr FileKind text = FileKind::lemi424, binary = FileKind::lemi417;
    const std::vector<Case> cases = {
        {"DATA.TXT", text},      {"data.Txt", text}, {"x.txt   ", text}, {".txt", text},
        {"dir/202010010000.TXT", text},           {"data.txt.bak", binary}, {"datatxt", binary},
        {"a.tx", binary},          {"txt", binary},      {"", binary},        {"    ", binary},
        {"a.txt\t", binary}, // only blanks are trimmed
        {"L1_0001.b01", binary},
        {"a\x0ETXT", binary}, // a fold that clears bit 5 of every byte would take 0x0E for "."
    };
    for (const Case &c : cases) {
        EXPECT_EQ(recording_kind(c.name), c.kind) << '"' << c.name << '"';
    }
}

} // namespace
} // namespace lemi
