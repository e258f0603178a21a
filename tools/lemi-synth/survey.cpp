// Sets of files: stations recording side by side for days, and the bundled examples.
#include "lemi-synth/random.h"
#include "lemi-synth/synth.h"

namespace lemi::synth {
namespace {

constexpr std::int64_t seconds_per_day = 86400;

// A logger writes whole units: LEMI-417 files hold 16-second records, LEMI-424 files lines of
// one second.
std::int64_t unit_seconds(Logger logger)
{
    return logger == Logger::lemi417 ? 16 : 1;
}

// Where file k of a day starts, in seconds after the day's start: the day's units shared out
// as evenly as whole units allow, so that the files of a day join without a gap or an overlap
// whatever their number.
std::int64_t day_offset(int k, int files_per_day, Logger logger)
{
    const std::int64_t units_per_day = seconds_per_day / unit_seconds(logger);
    return k * units_per_day / files_per_day * unit_seconds(logger);
}

// The files of one logger: each day split into files_per_day consecutive files, the second half
// of them moved by the survey's gap or overlap.
void plan_logger(std::vector<LoggerFile> &files, const SurveyPlan &survey, Logger logger, const Station &station)
{
    const int count = survey.days * survey.files_per_day;
    const std::int64_t shift = survey.gap_seconds - survey.overlap_seconds;
    for (int i = 0; i < count; ++i) {
        const int day = i / survey.files_per_day;
        const int k = i % survey.files_per_day;
        const std::int64_t offset = day_offset(k, survey.files_per_day, logger);
        LoggerFile file;
        file.logger = logger;
        file.station = station;
        file.start = survey.start + day * seconds_per_day + offset +
                     (i >= (count + 1) / 2 && count > 1 ? shift : 0);
        file.seconds = day_offset(k + 1, survey.files_per_day, logger) - offset;
        file.lemi424_fields = survey.lemi424_fields;
        file.crlf = survey.crlf;
        file.seed = survey.seed;
        file.damage = survey.damaged_file && i == count - 1 ? Damage::power_loss : Damage::none;
        file.name = file_name(file, i + 1);
        files.push_back(file);
    }
}

// Starts from the default position and adds less than 4 minutes of latitude, less than 6 of
// longitude and 0 to 119 metres. The minutes therefore stay below 60 and never need a carry into
// the degrees. A separate key for each value keeps the three draws independent.
Position nearby(std::uint64_t seed, int station)
{
    Position p;
    const auto key = static_cast<std::uint64_t>(station);
    p.latitude += 4.0 * unit_interval(hash_key(seed, 0x1a7u, key));
    p.longitude += 6.0 * unit_interval(hash_key(seed, 0x10au, key));
    p.elevation += static_cast<double>(hash_key(seed, 0xe1eu, key) % 120);
    return p;
}

LoggerFile example_file(Logger logger, const Station &station, std::int64_t start, std::int64_t seconds,
                      std::uint64_t seed, int sequence)
{
    LoggerFile file;
    file.logger = logger;
    file.station = station;
    file.start = start;
    file.seconds = seconds;
    file.seed = seed;
    file.name = file_name(file, sequence);
    return file;
}

} // namespace

// A site depends on the seed and the station's number alone, so station 12 lies at the same place
// whatever count or first is. A count of zero or less gives an empty list.
std::vector<Station> numbered_stations(int count, int first, std::uint64_t seed)
{
    std::vector<Station> stations;
    for (int i = 0; i < count; ++i) {
        Station s;
        s.number = first + i;
        s.position = nearby(seed, s.number);
        stations.push_back(s);
    }
    return stations;
}

std::vector<LoggerFile> plan_survey(const SurveyPlan &survey)
{
    std::vector<LoggerFile> files;
    // Also keeps plan_logger from dividing by a files_per_day of zero.
    if (survey.days <= 0 || survey.files_per_day <= 0)
        return files;
    for (const Station &station : survey.lemi417_stations)
        plan_logger(files, survey, Logger::lemi417, station);
    if (survey.lemi424)
        plan_logger(files, survey, Logger::lemi424, survey.lemi424_site);
    return files;
}

std::vector<LoggerFile> example_files(std::uint64_t seed)
{
    constexpr std::int64_t start = 1672905600; // 2023-01-05T08:00:00
    // 56 whole records, or 896 seconds, so no rounding occurs and a file starting 896 seconds
    // later continues without a break.
    constexpr std::int64_t file_seconds = 56 * 16;
    const Station station12{12, nearby(seed, 12), {1, 1, 1, 1}};
    // Gain bytes of 10 on E3 and E4 give the examples a station whose electric channels differ in
    // scale.
    const Station station47{47, nearby(seed, 47), {1, 1, 10, 10}};
    const Station logger424{3, nearby(seed, 3), {1, 1, 1, 1}};

    std::vector<LoggerFile> files;
    files.push_back(example_file(Logger::lemi417, station12, start, file_seconds, seed, 1));
    files.push_back(example_file(Logger::lemi417, station12, start + file_seconds, file_seconds, seed, 2));
    files.push_back(example_file(Logger::lemi417, station47, start, file_seconds, seed, 1));
    // Starts 1800 seconds after the first file, which lasts 896, so 904 seconds are missing
    // between them.
    files.push_back(example_file(Logger::lemi417, station47, start + 1800, file_seconds, seed, 2));
    files.push_back(example_file(Logger::lemi424, logger424, start, 300, seed, 1));
    // LEMI-424 names go down to the minute, so starts at 08:00, 08:05 and 09:00 give three
    // different names.
    files.push_back(example_file(Logger::lemi424, logger424, start + 300, 300, seed, 2));
    LoggerFile damaged = example_file(Logger::lemi424, logger424, start + 3600, 300, seed, 3);
    // At 300 lines the file is well above the three sectors that this damage needs to take effect.
    damaged.damage = Damage::garbage_sector;
    files.push_back(damaged);
    return files;
}

} // namespace lemi::synth
