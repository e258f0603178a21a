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

} // namespace lemi::reader_test
