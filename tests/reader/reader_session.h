// One import's worth of reader state with a recording test sink; files are read from memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"
#include "header/header_block.h"
#include "reader/recording_reader.h"
#include "support/lemi_fixtures.h"
#include "support/test_sink.h"

namespace lemi::reader_test {

using test::SinkCall;

struct ReaderSession {
    ReaderSession();

    // Reads bytes as a file of the given kind; gives the status text and keeps the report.
    std::string read(const std::vector<std::uint8_t> &bytes, FileKind kind);
    std::string read(std::string_view text, FileKind kind = FileKind::lemi424);
    // Reads the file at path.
    std::string read_path(const std::string &path, FileKind kind);

    test::TestSink sink;
    std::unique_ptr<ReaderState> state;
    FileReport report;
};

// A status text as the reader gives it: text padded with blanks to 128 characters.
std::string status_of(std::string_view text);

// The block build_header makes of start, to compare with what the sink received.
std::vector<std::uint8_t> expected_header(const RecordingStart &start);
std::vector<std::uint8_t> received_header(const SinkCall &call);

// What a LEMI-424 file starting a recording tells build_header: station "0", factors 1.
RecordingStart lemi424_recording(Seconds start, double latitude = 0, double longitude = 0, double elevation = 0);

// station text: digits then blanks, 8 characters.
StationText station_of(std::string_view digits);

// LEMI-417 files of the suite's fixture whose samples count, unless the fixture gives its own:
// Bx 9000·(i mod 900) for sample i, so that the delivered Bx is i mod 900, the others fixed.
std::array<std::int32_t, 7> counting_sample(int i);
std::vector<std::uint8_t> lemi417_file(test::Lemi417Fixture file, std::size_t records);

// Fields 7 to 24 of a LEMI-424 line in the full layout: Bx By Bz, two unused, E1 to E4, one
// unused, then elevation, latitude, hemisphere, longitude, hemisphere, status, code, value.
constexpr std::string_view full_values = "45000.0 -4500.0 9.0 41.88 31.35 1000.0 -250.0 0.5 2500.0 12.98 "
                                         "123.0 5027.1234 N 03031.5000 E 1 7 0.0";

// Fields 7 to 16 of line i: Bx 90·i and E1 1000·i, so that the delivered Bx and E1 are i.
std::string counting_values(std::size_t i);
// count such lines one second apart from start.
std::string counting_lines(Seconds start, std::size_t count, std::string_view line_end = "\n");

using test::lemi424_line;
using test::lemi424_lines;

} // namespace lemi::reader_test
