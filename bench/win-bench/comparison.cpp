/*
 * Reduces the timed rounds of both builds to rates and an equality flag per kind, then prints them
 * as a Markdown table followed by one verdict line per kind against the target. The rates are
 * computed once per kind and kept in order for the closing lines.
 */
#include "win-bench/comparison.h"

#include <fmt/format.h>

namespace zel_bench {

namespace {

// The DLL's import rate as a share of the Linux plug-in's that the Windows product aims at.
constexpr double target_ratio = 0.9;

struct Rates {
    double input_mb = 0, linux_mb_s = 0, windows_mb_s = 0, ratio = 0;
    bool outputs_equal = false;
};

// Agreement alone is not enough, since every round could fail in the same way; the result must be
// 0 as well.
bool finished_alike(const KindRounds &rounds) { return rounds.imports_agree && rounds.import.result == 0; }

Rates rates_of(const KindComparison &comparison)
{
    const double linux_s = median(comparison.linux_rounds.import_seconds);
    const double windows_s = median(comparison.windows_rounds.import_seconds);
    Rates r;
    // A megabyte is 1e6 bytes here: 50,000,000 bytes imported in a median of 0.25 s give 200 MB/s.
    r.input_mb = static_cast<double>(comparison.files->bytes) / 1e6;
    r.linux_mb_s = r.input_mb / linux_s;
    r.windows_mb_s = r.input_mb / windows_s;
    // Times divide the opposite way to rates: 0.9 s on Linux against 1.0 s on Windows gives 0.9,
    // and a value above 1 means the DLL was faster.
    r.ratio = linux_s / windows_s;
    // Comparing one import of each build suffices, because the first two conditions already
    // require each build's rounds to agree among themselves.
    r.outputs_equal = finished_alike(comparison.linux_rounds) && finished_alike(comparison.windows_rounds) &&
                      comparison.linux_rounds.import.checksum == comparison.windows_rounds.import.checksum &&
                      comparison.linux_rounds.import.samples == comparison.windows_rounds.import.samples;
    return r;
}

} // namespace

bool print_comparison(const ComparisonSetting &setting, const std::vector<KindComparison> &comparisons)
{
    const std::string inputs = setting.days > 0 ? fmt::format("{} days per kind (lemi-synth)", setting.days)
                                                : std::string("the files of the folder");
    fmt::print("zel-win-bench: {}, median of {} rounds per build\nLinux plug-in {}\nWindows DLL   {} (under Wine)\n\n",
               inputs, setting.rounds, setting.plugin, setting.dll);
    fmt::print("| kind     | files | input MB | Linux MB/s | DLL MB/s | DLL/Linux | samples   | checksums | vector paths    |\n");
    fmt::print("|----------|------:|---------:|-----------:|---------:|----------:|----------:|-----------|-----------------|\n");
    bool all_equal = true;
    std::vector<Rates> rates;
    for (const KindComparison &comparison : comparisons) {
        const Rates r = rates_of(comparison);
        rates.push_back(r);
        all_equal = all_equal && r.outputs_equal;
        fmt::print("| {:<8} | {:>5} | {:>8.1f} | {:>10.0f} | {:>8.0f} | {:>8.2f}x | {:>9} | {:<9} | {:<15} |\n",
                   comparison.files->label, comparison.files->names.size(), r.input_mb, r.linux_mb_s,
                   r.windows_mb_s, r.ratio, comparison.linux_rounds.import.samples,
                   r.outputs_equal ? "equal" : "DIFFERENT",
                   comparison.linux_vector_path + " / " + comparison.windows_vector_path);
    }
    fmt::print("\n");
    // The index k fits both vectors because the loop above pushed one Rates per comparison. The
    // test uses the unrounded ratio, so 0.897 prints as 0.90x and still counts as not met.
    for (std::size_t k = 0; k < comparisons.size(); ++k)
        fmt::print("{}: the DLL at {:.2f}x of the Linux plug-in (target {:.1f}x): {}\n",
                   comparisons[k].files->label, rates[k].ratio, target_ratio,
                   rates[k].ratio >= target_ratio ? "met" : "NOT met");
    return all_equal;
}

} // namespace zel_bench
