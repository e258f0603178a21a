// Small LEMI-417 and LEMI-424 recordings written by the tests, and what the host must receive
// for them: the header block of a new recording (assembled byte by byte, expected_header.h) and
// the converted sample rows. Everything is deterministic. LEMI-417 records are packed
// by the generator's record writer, so that the suite and lemi-synth make the same bytes.
//
//     Lemi417Fixture day1{.station = 12, .start = {2015, 7, 23, 23, 45, 0}, .records = 70};
//     folder.write("L12_0723.b01", lemi417_bytes(day1));
//     expect header_block(recording_of(day1)) and lemi417_rows(day1) at the host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lemi::test {

struct CivilTime {
    int year = 2015;
    int month = 7;
    int day = 23;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Seconds since 1970-01-01 00:00:00, proleptic Gregorian, no zone, 64-bit.
std::int64_t seconds_of(const CivilTime &time);
CivilTime civil_of(std::int64_t seconds);
CivilTime later(const CivilTime &time, std::int64_t seconds);

// A LEMI-417 binary file: `records` records of 16 one-second samples from `start` on.
struct Lemi417Fixture {
    int station = 12;                          // 0 to 99, stored as packed decimal
    CivilTime start{};                         // years 2000 to 2099
    int records = 2;
    std::array<std::uint8_t, 4> e_factor{1, 1, 1, 1};
    std::array<std::uint8_t, 4> latitude{50, 27, 12, 34};     // DD MM mm mm, each 0 to 99
    char lat_hemisphere = 'N';
    std::array<std::uint8_t, 5> longitude{0, 30, 31, 50, 0};  // D DD MM mm mm
    char lon_hemisphere = 'E';
    std::int16_t elevation = 300;
    std::uint8_t gps_status = 'A';
    int seed = 0;                              // varies the raw sample values
    int extra_bytes = 0;                       // 0 to 511 bytes of a cut record at the end
    // The raw integers of sample `index` (from 0), Bx, By, Bz, E1 to E4; unset: varied by seed.
    std::function<std::array<std::int32_t, 7>(int index)> samples{};
};

std::vector<std::uint8_t> lemi417_bytes(const Lemi417Fixture &file);
// The raw integers of sample `index` (from 0) in the order Bx, By, Bz, E1 to E4.
std::array<std::int32_t, 7> lemi417_raw_sample(const Lemi417Fixture &file, int index);
// The rows the host receives: 7 float32 values per sample, sample-major.
std::vector<float> lemi417_rows(const Lemi417Fixture &file);

// One LEMI-424 line: the six time fields of `seconds` ("2023 01 05 00 00 00"), a blank, the
// values (fields 7 on) as given, and the line end.
std::string lemi424_line(std::int64_t seconds, std::string_view values, std::string_view line_end = "\n");
// `count` lines one second apart from `start`, line i with values(i).
std::string lemi424_lines(std::int64_t start, std::size_t count, const std::function<std::string(std::size_t i)> &values,
                          std::string_view line_end = "\n");

// A LEMI-424 text file: `lines` one-second lines from `start` on.
struct Lemi424Fixture {
    CivilTime start{};
    int lines = 100;
    int fields = 24;                 // 11 to 24: the first fields of the full line
    std::string elevation = "2203.0";
    std::string latitude = "3404.83786";
    char lat_hemisphere = 'N';
    std::string longitude = "10712.84430";
    char lon_hemisphere = 'W';
    int position_status = 12;         // field 22; negative marks the position invalid
    int seed = 0;
    std::string line_end = "\n";
};

std::string lemi424_text(const Lemi424Fixture &file);
std::vector<float> lemi424_rows(const Lemi424Fixture &file);

// What a new recording's header block describes.
struct ExpectedRecording {
    int file_kind = 1;                  // 2 LEMI-424, otherwise LEMI-417
    std::string station = "0";          // up to 8 characters, blank-padded to 8
    std::int64_t start_seconds = 0;
    double latitude = 0.0;              // signed DDMM.mmmm
    double longitude = 0.0;             // signed DDDMM.mmmm
    double elevation = 0.0;
    std::array<std::uint8_t, 4> e_factor{1, 1, 1, 1};
};

ExpectedRecording recording_of(const Lemi417Fixture &file);
ExpectedRecording recording_of(const Lemi424Fixture &file);
// The 2048 bytes of the header block for a recording.
std::vector<std::uint8_t> header_block(const ExpectedRecording &recording);

} // namespace lemi::test
