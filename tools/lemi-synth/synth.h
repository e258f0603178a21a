// lemi-synth: realistic LEMI-417 and LEMI-424 recordings, deterministic from a seed.
// The same seed always gives the same bytes, so tests and benchmarks can rebuild their inputs.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace lemi::synth {

enum class Logger { lemi417, lemi424 };

// A GPS position as the loggers store it: degrees and minutes, hemisphere letters apart.
struct Position {
    double latitude = 4950.3520;  // ddmm.mmmm
    char lat_hemisphere = 'N';
    double longitude = 2401.5580; // dddmm.mmmm
    char lon_hemisphere = 'E';
    double elevation = 296.0;     // metres
    bool valid = true;            // the receiver had a fix
};

struct Station {
    int number = 1; // 0 to 99: one packed-decimal byte in a LEMI-417 record
    Position position;
    std::array<std::uint8_t, 4> e_factors{1, 1, 1, 1}; // LEMI-417 gain bytes of E1 to E4
};

enum class Damage {
    none,
    power_loss,     // the file ends in the middle of its last record or line
    garbage_sector, // 512 bytes in the middle of the file are overwritten with random bytes
    bad_character,  // LEMI-424: one character of one line in the middle replaced by a letter
    bad_date,       // one line (LEMI-424) or record head (LEMI-417) in the middle says month 13
    // The logger's clock stumbles once in the middle of the file; from that record or line on
    // every time stamp is off by the same amount, and the file keeps all its samples:
    missing_second,   // one second later (a second is missing)
    duplicate_second, // one second earlier (a line, or a record's first second, is logged twice)
    time_jump,        // one hour later
};

// One file as a logger writes it.
struct LoggerFile {
    Logger logger = Logger::lemi417;
    Station station;
    std::int64_t start = 0;      // seconds since 1970-01-01 of the first sample
    std::int64_t seconds = 3600; // one sample per second; LEMI-417 rounds up to whole 16-second records
    int lemi424_fields = 24;     // fields per LEMI-424 line, 11 to 24 (24: the full GPS layout)
    bool crlf = true;            // LEMI-424 lines end in CR LF as the logger writes them
    Damage damage = Damage::none;
    std::uint64_t seed = 1;      // the field model of the survey and the damage
    std::string name;            // empty: the logger's own naming (see file_name)
};

// What the sensors saw at one second, in physical units.
struct Reading {
    double bx = 0, by = 0, bz = 0;     // nT
    double temperature_electronics = 0; // degrees Celsius
    double temperature_sensor = 0;
    double e1 = 0, e2 = 0, e3 = 0, e4 = 0; // mV
    double supply = 0;                      // V
};

// The field at station number `station` at time t: a common source field (the same for every
// station of a seed, as nearby stations see it) scaled by the station's site.
Reading reading_at(std::uint64_t seed, int station, std::int64_t t);

// Samples the file holds before any damage.
std::int64_t sample_count(const LoggerFile &file);

// Time stamp of record or line `unit` (0-based): one second per line or 16 per record from the
// file's start, plus what a clock damage adds from its place on.
std::int64_t unit_time(const LoggerFile &file, std::int64_t unit);

// The logger's name for a file: LEMI-417 "L012_230105.b01" (station, date, sequence number),
// LEMI-424 "202301050800.TXT" (start time to the minute).
std::string file_name(const LoggerFile &file, int sequence = 1);

// Throws std::runtime_error when two of the files would have one name, naming it and saying
// why the logger's naming cannot keep them apart.
void require_distinct_names(const std::vector<LoggerFile> &files);

// Raw values as stored: LEMI-417 magnetic counts of 0.01 nT and electric counts of 0.01 mV / factor.
std::int32_t lemi417_magnetic_count(double nanotesla);
std::int32_t lemi417_electric_count(double millivolt, std::uint8_t factor);

void write_recording(std::ostream &out, const LoggerFile &file);
std::string recording_bytes(const LoggerFile &file);
// Writes the file into dir under file.name or its logger name; returns its path.
std::filesystem::path write_recording_file(const std::filesystem::path &dir, const LoggerFile &file);

// A survey: stations recording side by side for some days, each day split into files.
struct SurveyPlan {
    std::vector<Station> lemi417_stations;
    bool lemi424 = false; // one LEMI-424 logger beside them (its files carry no station number)
    Station lemi424_site;
    std::int64_t start = 1672905600; // 2023-01-05T08:00:00
    int days = 1;
    int files_per_day = 1;
    std::int64_t gap_seconds = 0;     // silence before the second half of each station's files
    std::int64_t overlap_seconds = 0; // or, instead, the second half starting this much too early
    bool damaged_file = false;        // the last file of each station loses its tail
    int lemi424_fields = 24;
    bool crlf = true;
    std::uint64_t seed = 1;
};

// count stations numbered first, first + 1, ... at sites a few kilometres apart.
std::vector<Station> numbered_stations(int count, int first, std::uint64_t seed);
std::vector<LoggerFile> plan_survey(const SurveyPlan &survey);

// The bundled examples: two LEMI-417 stations with two files each (one pair consecutive, one
// with a gap), a LEMI-424 recording of two consecutive files, and one damaged LEMI-424 file.
std::vector<LoggerFile> example_files(std::uint64_t seed);

} // namespace lemi::synth
