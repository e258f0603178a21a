/*
 * Joins a logger tag, the station reduced to safe characters and the civil start time, then
 * numbers the result until it is not among the taken names. The set is only read, so the caller
 * has to record the new name.
 */
#include "zel-host/recording_name.h"

#include "common/civil_time.h"

#include <fmt/format.h>

namespace zel_host {
namespace {

std::string logger_tag(int format_code)
{
    if (format_code == 1)
        return "L424";
    if (format_code == 2)
        return "L417";
    return fmt::format("F{}", format_code);
}

// Letters, digits and "-" survive; anything else would be awkward in a file name.
std::string file_safe(const std::string &text)
{
    std::string safe;
    for (const char c : text) {
        const bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
        safe += keep ? c : 'x';
    }
    // An empty station becomes "x", so the name keeps its middle part.
    return safe.empty() ? "x" : safe;
}

} // namespace

std::string recording_name(const HeaderView &header, std::int64_t start, const std::set<std::string> &taken)
{
    const lemi::tools::CivilTime t = lemi::tools::civil_from_seconds(start);
    const std::string base = fmt::format("{}_{}_{:04d}{:02d}{:02d}-{:02d}{:02d}{:02d}", logger_tag(header.format_code),
                                         file_safe(header.station), t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::string name = base;
    // With the base and its "_2" both taken, n reaches 3 and the name ends in "_3".
    for (int n = 2; taken.contains(name); ++n)
        name = fmt::format("{}_{}", base, n);
    return name;
}

} // namespace zel_host
