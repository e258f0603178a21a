/*
 * Turns the measured rounds into figures and prints them as a table, a verdict per target and a
 * memory comparison. Speeds and ratios rest on the median round times, while sample and call
 * counts come from the one tally kept for a kind. The two printing functions also return whether
 * their checks passed, which decides the program's exit status; the speed targets are only printed
 * and do not affect it. Input sizes are in decimal megabytes, memory in MiB.
 */
#include "zel-bench/report.h"

#include <cstdlib>
#include <ctime>
#include <fmt/format.h>
#include <unistd.h>

namespace zel_bench {

namespace {

// One sample per second, so a day of one station is 86400 samples.
constexpr double samples_per_day = 86400.0;
constexpr double kib_per_mib = 1024.0;
constexpr std::int64_t memory_tolerance_kib = 1024;

// The targets: MB/s of input on one core, and the share of the read bound.
struct Target {
    const char *label;
    double mb_per_second;
    double read_bound_share;
};
constexpr Target targets[] = {{"LEMI-417", 1500.0, 0.25}, {"LEMI-424", 450.0, 0.06}};

struct Figures {
    double input_mb = 0, import_mb_s = 0, ns_per_sample = 0, s_per_station_day = 0;
    double read_mb_s = 0, ratio = 0, host_calls_per_day = 0;
    bool checksum_ok = false;
};

// Derives the printed figures of one kind. For example, 604800 samples are 7 station-days; a
// median import of 0.05 s then gives about 82.7 ns per sample and 0.0071 s per station-day.
Figures figures_of(const KindResult &result)
{
    const KindRounds &rounds = result.rounds;
    const double import_s = median(rounds.import_seconds);
    const double read_s = median(rounds.read_seconds);
    const double samples = static_cast<double>(rounds.import.samples);
    const double station_days = samples / samples_per_day;
    Figures f;
    f.input_mb = static_cast<double>(result.files->bytes) / 1e6;
    f.import_mb_s = f.input_mb / import_s;
    f.read_mb_s = f.input_mb / read_s;
    // The import's speed as a share of the read speed: the bytes are the same on both sides and
    // cancel out. Reading in 0.01 s and importing in 0.05 s gives 0.2, printed as 20.0 %.
    f.ratio = read_s / import_s;
    // An import that delivered no samples gets zeros here and below instead of a division by zero.
    f.ns_per_sample = samples > 0 ? import_s * 1e9 / samples : 0.0;
    f.s_per_station_day = station_days > 0 ? import_s / station_days : 0.0;
    f.host_calls_per_day = station_days > 0 ? static_cast<double>(rounds.import.host_calls) / station_days : 0.0;
    // Agreement between rounds is needed as well, because only one tally is compared with the
    // reference. The sample count is checked apart from the checksum.
    f.checksum_ok = rounds.imports_agree && rounds.import.result == 0 &&
                    rounds.import.checksum == result.reference_checksum &&
                    rounds.import.samples == result.reference_samples;
    return f;
}

std::string today()
{
    const std::time_t now = std::time(nullptr);
    // Room for the ten characters of the date and the terminating zero.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

void print_setting(const RunSetting &setting)
{
    const std::string inputs = setting.days > 0 ? fmt::format("{} days per kind (lemi-synth)", setting.days)
                                                : std::string("the files of the folder");
    fmt::print("zel-bench {}: {}, median of {} rounds, {} cores online\nplug-in {}, vector path {}\n\n", today(),
               inputs, setting.rounds, sysconf(_SC_NPROCESSORS_ONLN), setting.plugin, setting.vector_path);
}

// The column widths must stay in step with the heading that print_results writes.
void print_row(const KindResult &result, const Figures &f)
{
    fmt::print("| {:<8} | {:>5} | {:>8.1f} | {:>11.0f} | {:>9.2f} | {:>13.4f} | {:>15.0f} | {:>10.1f} % | {:>12.1f} | "
               "{:>14.1f} | {:<8} |\n",
               result.files->label, result.files->names.size(), f.input_mb, f.import_mb_s, f.ns_per_sample,
               f.s_per_station_day, f.read_mb_s, 100.0 * f.ratio, static_cast<double>(result.peak_kib) / kib_per_mib,
               f.host_calls_per_day, f.checksum_ok ? "match" : "MISMATCH");
}

// Finds the target by the kind's label; a label without an entry prints nothing.
void print_target(const KindResult &result, const Figures &f)
{
    for (const Target &t : targets)
        if (result.files->label == t.label) {
            // Both halves must hold: LEMI-424 at 500 MB/s but 5 % of the read bound is not met,
            // since the share has to reach 6 %.
            const bool met = f.import_mb_s >= t.mb_per_second && f.ratio >= t.read_bound_share;
            fmt::print("{}: {:.0f} MB/s (target {:.0f}), {:.1f} % of the read bound (target {:.0f} %): {}\n",
                       t.label, f.import_mb_s, t.mb_per_second, 100.0 * f.ratio, 100.0 * t.read_bound_share,
                       met ? "met" : "NOT met");
        }
}

} // namespace

bool print_results(const RunSetting &setting, const std::vector<KindResult> &results)
{
    print_setting(setting);
    fmt::print("| kind     | files | input MB | import MB/s | ns/sample | s/station-day | read bound MB/s | "
               "import/read | peak RSS MiB | host calls/day | checksum |\n");
    fmt::print("|----------|------:|---------:|------------:|----------:|--------------:|----------------:|"
               "------------:|-------------:|---------------:|----------|\n");
    bool all_match = true;
    // Kept so that the target lines can follow the finished table without the medians being
    // computed again.
    std::vector<Figures> figures;
    for (const KindResult &result : results) {
        figures.push_back(figures_of(result));
        print_row(result, figures.back());
        // The row is added and printed before this test, so a mismatch in one kind does not hide
        // the rows after it.
        all_match = all_match && figures.back().checksum_ok;
    }
    fmt::print("\n");
    for (std::size_t k = 0; k < results.size(); ++k)
        print_target(results[k], figures[k]);
    return all_match;
}

bool print_memory_check(const std::vector<MemoryCheck> &checks)
{
    bool all_within = true;
    fmt::print("\nPeak resident memory of an import, one file:\n");
    for (const MemoryCheck &check : checks) {
        // Both sides are made signed before subtracting; unsigned values would wrap when the long
        // file peaks lower, as with 5000 - 5200 KiB, which must give -200.
        const std::int64_t difference =
            static_cast<std::int64_t>(check.long_kib) - static_cast<std::int64_t>(check.short_kib);
        // The limit is inclusive and works in both directions: a difference of 1024 KiB passes,
        // and 1025 or -1025 fails.
        const bool within = std::llabs(difference) <= memory_tolerance_kib;
        all_within = all_within && within;
        fmt::print("{}: 1 day {:.2f} MiB, 10 days {:.2f} MiB, difference {:+.2f} MiB: {}\n", check.label,
                   static_cast<double>(check.short_kib) / kib_per_mib, static_cast<double>(check.long_kib) / kib_per_mib,
                   static_cast<double>(difference) / kib_per_mib, within ? "within 1 MiB" : "NOT within 1 MiB");
    }
    return all_within;
}

} // namespace zel_bench
