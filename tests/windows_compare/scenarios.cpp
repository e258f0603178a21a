#include "windows_compare/scenarios.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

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
    std::ifstream in(std::string(ZEL_REALDATA_DIR) + "/" + name, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the real recording " + name);
    return {name, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
}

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

    Lemi424Fixture text_day{.start = {2015, 7, 23, 0, 0, 0}, .lines = 1000, .seed = 4};

    // Continues text_day; short lines with Windows line ends.
    Lemi424Fixture text_next{
        .start = later(text_day.start, 1000), .lines = 50, .fields = 11, .seed = 5, .line_end = "\r\n"};
};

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
    scenarios.push_back(
        {.name = "Lemi417ContinuedAndSecondStation",
         .files = {binary_file("L12_0724.b02", f.station_12_next), binary_file("L07_0101.b01", f.station_7),
                   binary_file("L12_0723.b01", f.station_12_day)}});
    scenarios.push_back(
        {.name = "Lemi424ContinuedAndRealRecordings",
         .files = {text_file("201507230016.txt", f.text_next), real_file("202010020000.TXT"),
                   text_file("201507230000.txt", f.text_day), real_file("202010010000.TXT")}});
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
