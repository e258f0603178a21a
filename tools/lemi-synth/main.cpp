// lemi-synth: writes realistic LEMI-417 and LEMI-424 recordings into a folder.
#include "common/civil_time.h"
#include "lemi-synth/synth.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using namespace lemi::synth;

// Filled by CLI11 for all three subcommands, so a field whose option a subcommand does not
// register keeps its default. The examples command reads only seed, force and dir.
struct Options {
    std::uint64_t seed = 1;
    bool force = false;
    fs::path dir;
    std::string start = "2023-01-05T08:00:00";
    // survey
    int lemi417_stations = 2;
    bool lemi424 = false;
    int days = 1;
    int files_per_day = 1;
    std::int64_t gap = 0;
    std::int64_t overlap = 0;
    bool damaged = false;
    // single file
    std::string logger = "417";
    int station = 1;
    std::int64_t seconds = 3600;
    std::string damage = "none";
    std::string name;
    // single_file reads exactly four entries and narrows each to a byte; the --e-factors option
    // enforces both the count and the range 0 to 255.
    std::vector<int> e_factors{1, 1, 1, 1};
    bool no_fix = false;
    // LEMI-424 layout
    int fields = 24;
    bool lf = false;
};

// Serves twice: the --damage check accepts only these keys, and single_file looks the value up
// with at(), which therefore finds whatever passed the check.
const std::map<std::string, Damage> &damage_kinds()
{
    static const std::map<std::string, Damage> kinds{
        {"none", Damage::none},
        {"power-loss", Damage::power_loss},
        {"garbage-sector", Damage::garbage_sector},
        {"bad-character", Damage::bad_character},
        {"bad-date", Damage::bad_date},
        {"missing-second", Damage::missing_second},
        {"duplicate-second", Damage::duplicate_second},
        {"time-jump", Damage::time_jump}};
    return kinds;
}

// Runs after parsing, while the file plan is built. Its ValidationError is a CLI::ParseError, so
// main reports it like a mistyped option, with status 2.
std::int64_t start_seconds(const Options &o)
{
    const auto t = lemi::tools::parse_iso8601(o.start);
    if (!t)
        throw CLI::ValidationError("--start", "expected YYYY-MM-DDThh:mm:ss, got " + o.start);
    return *t;
}

// Works in two passes: the existence check covers the whole set before the first byte is written,
// so one clash leaves the folder's recordings as they were. A write that fails midway leaves the
// files before it in place.
void write_files(const std::vector<LoggerFile> &files, const Options &o)
{
    // Must come before writing: files are opened with truncation, so a second file of the same
    // name would replace the first.
    require_distinct_names(files);
    fs::create_directories(o.dir);
    for (const LoggerFile &file : files) {
        const fs::path target = o.dir / file.name;
        if (!o.force && fs::exists(target))
            throw std::runtime_error(target.string() + " exists (use --force to overwrite)");
    }
    for (const LoggerFile &file : files) {
        const fs::path path = write_recording_file(o.dir, file);
        // The size is read back from disk and so includes any damage, while the sample count is
        // the one before damage. LEMI-417 rounds up to whole records: --seconds 100 prints 112 s.
        fmt::print("{:<24} {:>9} bytes  {}  {} s\n", path.filename().string(), fs::file_size(path),
                   lemi::tools::iso8601(file.start), sample_count(file));
    }
}

std::vector<LoggerFile> survey_files(const Options &o)
{
    SurveyPlan s;
    s.lemi417_stations = numbered_stations(o.lemi417_stations, 11, o.seed);
    s.lemi424 = o.lemi424;
    // The number 99 only selects a seeded position, by the same formula that places the LEMI-417
    // stations.
    s.lemi424_site = numbered_stations(1, 99, o.seed).front();
    s.start = start_seconds(o);
    s.days = o.days;
    s.files_per_day = o.files_per_day;
    // plan_survey subtracts the overlap from the gap, so giving both moves the second half by the
    // difference: 10 and 4 start it 6 seconds later. With an odd number of files the middle one
    // stays in the first half, and a single file is not moved.
    s.gap_seconds = o.gap;
    s.overlap_seconds = o.overlap;
    s.damaged_file = o.damaged;
    s.lemi424_fields = o.fields;
    s.crlf = !o.lf;
    s.seed = o.seed;
    return plan_survey(s);
}

std::vector<LoggerFile> single_file(const Options &o)
{
    LoggerFile f;
    f.logger = o.logger == "424" ? Logger::lemi424 : Logger::lemi417;
    // The position follows from seed and number alone, so station 12 stands at the same site here
    // as in a survey with the same seed.
    f.station = numbered_stations(1, o.station, o.seed).front();
    for (std::size_t j = 0; j < 4; ++j)
        f.station.e_factors[j] = static_cast<std::uint8_t>(o.e_factors[j]);
    // Only the fix flag changes; the coordinates stay in the position.
    f.station.position.valid = !o.no_fix;
    f.start = start_seconds(o);
    f.seconds = o.seconds;
    f.lemi424_fields = o.fields;
    f.crlf = !o.lf;
    f.damage = damage_kinds().at(o.damage);
    // Depends on two options that may come in either order, so it is tested here and not by a
    // check on one option.
    if (f.damage == Damage::bad_character && f.logger == Logger::lemi417)
        throw CLI::ValidationError("--damage", "bad-character damages a text line: it needs --logger 424");
    f.seed = o.seed;
    // Comes after logger, station and start are set, because the default name is built from them.
    f.name = o.name.empty() ? file_name(f) : o.name;
    return {f};
}

void add_layout_options(CLI::App &command, Options &o)
{
    // The lower bound of 11 also keeps field 7 in the line, which the bad-character damage
    // overwrites.
    command.add_option("--fields", o.fields, "fields per LEMI-424 line: 24 full GPS layout, down to 11")
        ->check(CLI::Range(11, 24));
    command.add_flag("--lf", o.lf, "end LEMI-424 lines in LF alone instead of the logger's CR LF");
    command.add_option("--start", o.start, "time of the first sample, YYYY-MM-DDThh:mm:ss")->capture_default_str();
}

} // namespace

int main(int argc, char **argv)
{
    Options o;
    CLI::App app{"lemi-synth: writes realistic LEMI-417 and LEMI-424 recordings, deterministic from a seed"};
    app.require_subcommand(1);
    // Seed and force belong to the program, not to a subcommand, so they are typed before its
    // name: lemi-synth --seed 5 survey DIR.
    app.add_option("--seed", o.seed, "seed of the field model and of any damage")->capture_default_str();
    app.add_flag("--force", o.force, "overwrite existing files");
    app.set_version_flag("--version", "lemi-synth " LEMI_SYNTH_VERSION, "print the version of lemi-synth and exit");

    CLI::App *examples = app.add_subcommand("examples", "the bundled example set");
    examples->add_option("DIR", o.dir, "folder to write into")->required();

    CLI::App *survey = app.add_subcommand("survey", "stations recording side by side for days");
    survey->add_option("DIR", o.dir, "folder to write into")->required();
    // Numbering starts at 11, so 89 stations end at 99, the highest number that fits the record's
    // packed-decimal byte. Zero leaves a survey of the LEMI-424 alone, if that is asked for.
    survey->add_option("--lemi417", o.lemi417_stations, "LEMI-417 stations, numbered from 11")
        ->check(CLI::Range(0, 89))->capture_default_str();
    survey->add_flag("--lemi424", o.lemi424, "one LEMI-424 logger beside them");
    survey->add_option("--days", o.days, "days of recording")->check(CLI::PositiveNumber)->capture_default_str();
    // At 1440 a LEMI-424 file lasts 60 seconds, so consecutive starts still differ in the minute
    // their names carry. A LEMI-417 day has 5400 records, 3.75 per file, so its files hold 3 or 4
    // records.
    survey->add_option("--files-per-day", o.files_per_day, "consecutive files per day, of whole records or lines")
        ->check(CLI::Range(1, 1440))->capture_default_str();
    survey->add_option("--gap", o.gap, "seconds of silence before the second half of each station's files")
        ->check(CLI::NonNegativeNumber);
    survey->add_option("--overlap", o.overlap, "or seconds by which the second half starts too early")
        ->check(CLI::NonNegativeNumber);
    survey->add_flag("--damaged", o.damaged, "the last file of each logger loses power mid-record");
    add_layout_options(*survey, o);

    CLI::App *file = app.add_subcommand("file", "one file");
    file->add_option("DIR", o.dir, "folder to write into")->required();
    file->add_option("--logger", o.logger, "417 or 424")->check(CLI::IsMember({"417", "424"}))->capture_default_str();
    // Kept to tell a typed --station from the default of 1, which the value alone cannot show.
    const CLI::Option *station =
        file->add_option("--station", o.station, "station number (LEMI-417 only)")->check(CLI::Range(0, 99));
    file->add_option("--seconds", o.seconds, "samples, one per second")->check(CLI::PositiveNumber)->capture_default_str();
    file->add_option("--damage", o.damage,
                     "none, power-loss, garbage-sector, or a clock that stumbles once in the middle: "
                     "missing-second, duplicate-second, time-jump (one hour)")
        ->check(CLI::IsMember(damage_kinds()));
    file->add_option("--name", o.name, "file name (default: the logger's naming)");
    file->add_option("--e-factors", o.e_factors, "four LEMI-417 electric gain bytes")
        ->expected(4)->check(CLI::Range(0, 255));
    file->add_flag("--no-fix", o.no_fix, "the GPS receiver has no fix");
    add_layout_options(*file, o);

    // The dispatch sits inside the try block because planning and writing the files throw as well
    // as parsing.
    try {
        app.parse(argc, argv);
        if (*examples)
            write_files(example_files(o.seed), o);
        else if (*survey)
            write_files(survey_files(o), o);
        else if (o.logger == "424" && station->count() > 0)
            throw CLI::ValidationError("--station", "LEMI-424 files carry no station number; name the station "
                                                    "when importing them (zel-host import --station NAME)");
        else
            write_files(single_file(o), o);
    } catch (const CLI::ParseError &e) {
        // CLI11 reports --help and --version as exceptions with exit code 0; app.exit prints their
        // text and returns that code.
        if (e.get_exit_code() == 0)
            return app.exit(e);
        std::fprintf(stderr, "lemi-synth: %s\n", e.what());
        return 2;
    } catch (const std::exception &e) {
        // Reached by failures outside the command line, such as an existing file without --force
        // or a folder that cannot be created.
        std::fprintf(stderr, "lemi-synth: %s\n", e.what());
        return 2;
    }
    return 0;
}
