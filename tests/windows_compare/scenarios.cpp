/*
 * Builds the list of import scenarios on which two hosts are compared: sets of in-memory files
 * plus the answers the host gives. One Fixtures object describes the generated recordings; small
 * helpers turn these, or a real recording read from disk, into named byte vectors, and two
 * functions spoil copies of them. Each scenario owns its bytes, so the fixtures need only last
 * while the list is built. A separate step turns a scenario's answers into command-line options.
 */
#include "windows_compare/scenarios.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/damaged_files.h"
#include "support/lemi_fixtures.h"

namespace lemi::test {

namespace {

FixtureFile binary_file(std::string name, const Lemi417Fixture &fixture)
{
    return {std::move(name), lemi417_bytes(fixture)};
}

FixtureFile text_file(std::string name, const Lemi424Fixture &fixture)
{
    const std::string text = lemi424_text(fixture);
    return {std::move(name), {text.begin(), text.end()}};
}

FixtureFile real_file(const std::string &name)
{
    // Binary mode keeps CR LF pairs intact on Windows, where text mode would turn each into a
    // single LF.
    std::ifstream in(std::string(ZEL_REALDATA_DIR) + "/" + name, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the real recording " + name);
    return {name, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
}

// Members are initialised in declaration order, and a continuing fixture reads the start of the
// one it continues, so station_12_day must stay above station_12_next and text_day above
// text_next.
struct Fixtures {
    // 70 records: 1120 samples, more than one block; a cut record at the end; electric
    // factors other than 1.
    Lemi417Fixture station_12_day{.station = 12,
                                  .start = {2015, 7, 23, 23, 45, 0},
                                  .records = 70,
                                  .e_factor = {1, 2, 5, 10},
                                  .seed = 1,
                                  .extra_bytes = 100};

    // Starts one second after the last sample of station_12_day, so it continues that recording.
    Lemi417Fixture station_12_next{
        .station = 12, .start = later(station_12_day.start, 70 * 16), .records = 3, .seed = 2};

    // Southern and western hemisphere, position marked invalid.
    Lemi417Fixture station_7{.station = 7,
                             .start = {2016, 1, 1, 0, 0, 0},
                             .records = 2,
                             .lat_hemisphere = 'S',
                             .lon_hemisphere = 'W',
                             .gps_status = 'V',
                             .seed = 3};

    // At one line a second the 1000 lines run from 00:00:00 to 00:16:39, so the continuation
    // starts at 00:16:40 and its file name ends in 0016.
    Lemi424Fixture text_day{.start = {2015, 7, 23, 0, 0, 0}, .lines = 1000, .seed = 4};

    // Continues text_day; short lines with Windows line ends.
    Lemi424Fixture text_next{
        .start = later(text_day.start, 1000), .lines = 50, .fields = 11, .seed = 5, .line_end = "\r\n"};
};

// The part must not be the vector itself, since insert may not read from the vector it is growing.
template <typename Part> void append(std::vector<std::uint8_t> &bytes, const Part &part)
{
    bytes.insert(bytes.end(), part.begin(), part.end());
}

// A card after a hard season: a station whose clock jumps, whose factors change with the jump,
// a sector of garbage, a record with a spoilt minute; a LEMI-424 file missing a second, doubling
// one and ending in a cut line; the real recording with a line deleted.
std::vector<FixtureFile> damaged_files(const Fixtures &f)
{
    Lemi417Fixture after_jump = f.station_12_next;
    // The first stretch lasts three records of 16 seconds; the 3600 on top makes the jump exactly
    // one hour.
    after_jump.start = later(f.station_12_next.start, 3 * 16 + 3600);
    after_jump.e_factor = {7, 0, 3, 1};
    Lemi417Fixture after_garbage = after_jump;
    // Skips the 48 seconds of after_jump and 16 more, the span of one record, which the garbage
    // takes up.
    after_garbage.start = later(after_jump.start, 3 * 16 + 16);
    std::vector<std::uint8_t> binary = lemi417_bytes(f.station_12_next);
    append(binary, lemi417_bytes(after_jump));
    append(binary, garbage_record(7));
    // Byte 9 of a record's head holds the minute in packed decimal; the low half of 0x6B is 11,
    // which is no decimal digit.
    append(binary, with_byte(lemi417_bytes(after_garbage), 9, 0x6B));
    append(binary, lemi417_bytes(Lemi417Fixture{.station = 12, .start = later(after_garbage.start, 16), .seed = 6}));

    Lemi424Fixture missing = f.text_next;
    // The 50 lines of text_next cover offsets 0 to 49, so a start at 51 leaves out second 50. In
    // the same way doubled starts at offset 49 of missing, its last line, and repeats that second.
    missing.start = later(f.text_next.start, 51);
    Lemi424Fixture doubled = missing;
    doubled.start = later(missing.start, 49);
    const std::string text = lemi424_text(f.text_next) + lemi424_text(missing) + lemi424_text(doubled);
    Lemi424Fixture cut_line = doubled;
    cut_line.start = later(doubled.start, doubled.lines);
    cut_line.lines = 1;
    const std::string cut = cut_inside_field(lemi424_text(cut_line), 9);

    FixtureFile real = real_file("202010010000.TXT");
    const std::string original(real.bytes.begin(), real.bytes.end());
    // Cuts from the stamp of second 59 up to that of 00:01:00. Were the later stamp absent, substr
    // would throw std::out_of_range.
    const std::string deleted = original.substr(0, original.find("2020 10 01 00 00 59")) +
                                original.substr(original.find("2020 10 01 00 01 00"));
    return {binary_file("L12_0724.b02", f.station_12_day), {"L12_0725.b03", binary},
            {"201507230016.txt", bytes_of(text + cut)}, {"202010010000.TXT", bytes_of(deleted)}};
}

// Damaged LEMI-424 lines that each cost their own second: a letter in the real recording's
// line 30, a month 13 and a sector of zeros in a generated day.
std::vector<FixtureFile> damaged_lines(const Fixtures &f)
{
    FixtureFile real = real_file("202010010000.TXT");
    std::string lettered(real.bytes.begin(), real.bytes.end());
    lettered[lettered.find("23773.465")] = 'X';
    std::string day = lemi424_text(f.text_day);
    const std::size_t line_10 = day.find('\n', day.find('\n') * 9) + 1;
    day.replace(line_10 + 5, 2, "13");
    // Puts in as many characters as it takes out, so the text after the zeros keeps its place.
    day.replace(day.size() / 2, 512, std::string(512, '\0'));
    return {{"202010010000.TXT", bytes_of(lettered)}, {"201507230000.txt", bytes_of(day)}};
}

// The binary file comes first: its 1120 samples fill more than one block, so a refusal of the
// second block falls within that file.
std::vector<FixtureFile> both_kinds(const Fixtures &fixtures)
{
    return {binary_file("L12_0723.b01", fixtures.station_12_day),
            text_file("201507230000.txt", fixtures.text_day)};
}

} // namespace

std::vector<Scenario> comparison_scenarios()
{
    const Fixtures f;
    std::vector<Scenario> scenarios;
    // The files are listed out of time order: the continuation stands before the recording it
    // continues, with another station between them.
    scenarios.push_back(
        {.name = "Lemi417ContinuedAndSecondStation",
         .files = {binary_file("L12_0724.b02", f.station_12_next), binary_file("L07_0101.b01", f.station_7),
                   binary_file("L12_0723.b01", f.station_12_day)}});
    scenarios.push_back(
        {.name = "Lemi424ContinuedAndRealRecordings",
         .files = {text_file("201507230016.txt", f.text_next), real_file("202010020000.TXT"),
                   text_file("201507230000.txt", f.text_day), real_file("202010010000.TXT")}});
    scenarios.push_back({.name = "DamageInsideFilesOfBothKinds", .files = damaged_files(f)});
    scenarios.push_back({.name = "DamageHostRefusesAHeaderInsideAFile", .files = damaged_files(f), .refuse_header_at = 3});
    scenarios.push_back({.name = "DamagedLinesCostTheirOwnSeconds", .files = damaged_lines(f)});
    scenarios.push_back(
        {.name = "DamagedLinesHostRefusesTheHeaderAfterOne", .files = damaged_lines(f), .refuse_header_at = 2});
    scenarios.push_back(
        {.name = "BothKindsHostRefusesSecondSampleBlock", .files = both_kinds(f), .refuse_samples_at = 2});
    scenarios.push_back({.name = "BothKindsHostRefusesFirstHeaderWithoutCallbackOrValue",
                         .files = both_kinds(f),
                         .refuse_header_at = 1,
                         .with_callback = false,
                         .with_value_out = false});
    scenarios.push_back({.name = "BothKindsCallbackStopsAfterFirstFile",
                         .files = both_kinds(f),
                         .stop_at_message = 1,
                         .import_value = -5});
    return scenarios;
}

std::vector<std::string> windows_host_options(const Scenario &scenario)
{
    // The four numbers are passed even at their defaults, while the two switches appear only when
    // turned off. The scenario that stops at message 1 gives 0, 0, 1 and -5 and no switch. Name
    // and files are not included.
    std::vector<std::string> options{"--refuse-header",   std::to_string(scenario.refuse_header_at),
                                     "--refuse-samples",  std::to_string(scenario.refuse_samples_at),
                                     "--stop-at-message", std::to_string(scenario.stop_at_message),
                                     "--import-value",    std::to_string(scenario.import_value)};
    if (!scenario.with_callback)
        options.push_back("--no-callback");
    if (!scenario.with_value_out)
        options.push_back("--no-value-out");
    return options;
}

} // namespace lemi::test
