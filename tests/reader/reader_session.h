// One import's worth of reader state with a recording test host and a folder for fixtures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "header/header_block.h"
#include "identification/text.h"
#include "reader/recording_reader.h"
#include "reader/test_host.h"
#include "support/temp_dir.h"

namespace lemi::reader_test {

struct ReaderSession {
    ReaderSession();

    // Runs the reader on path and checks that it left no file open; gives the status text.
    std::string read(const std::string &path, std::int32_t file_kind);
    // Writes the fixture under name and reads it with the kind its name gives.
    std::string read_file(std::string_view name, const std::vector<std::uint8_t> &bytes);
    std::string read_file(std::string_view name, std::string_view text);

    test::TempDir dir;
    TestHost host;
    std::unique_ptr<ReaderState> state;
};

// A status text as the reader gives it: text padded with blanks to 128 characters.
std::string status_of(std::string_view text);

// The block build_header makes of start, to compare with what the host received.
std::vector<std::uint8_t> expected_header(const RECORDING_START &start);
std::vector<std::uint8_t> received_header(const HostCall &call);

// What a LEMI-424 file starting a recording tells build_header: station "0", factors 1.
RECORDING_START lemi424_recording(Seconds start, double latitude = 0, double longitude = 0,
                                  double elevation = 0);

// station text: digits then blanks, 8 characters.
std::array<char, 8> station_of(std::string_view digits);

} // namespace lemi::reader_test
