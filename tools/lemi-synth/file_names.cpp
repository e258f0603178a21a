// File names as the loggers write them; both fit the plug-in's file-type filter
// (L*_*.b?? and 2???????????.txt).
#include "common/civil_time.h"
#include "lemi-synth/synth.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>

namespace lemi::synth {

// The start's seconds are dropped for a LEMI-424, so 2015-07-23 00:16:40 gives 201507230016.TXT.
// For a LEMI-417, station 12 on that day with sequence 1 gives L012_150723.b01; sequence 100 wraps
// round to b00.
std::string file_name(const LoggerFile &file, int sequence)
{
    const tools::CivilTime c = tools::civil_from_seconds(file.start);
    if (file.logger == Logger::lemi424)
        return fmt::format("{:04d}{:02d}{:02d}{:02d}{:02d}.TXT", c.year, c.month, c.day, c.hour, c.minute);
    return fmt::format("L{:03d}_{:02d}{:02d}{:02d}.b{:02d}", file.station.number, c.year % 100, c.month, c.day,
                       sequence % 100);
}

// A name already set on a file wins over the derived one, which is built with the default sequence
// number.
void require_distinct_names(const std::vector<LoggerFile> &files)
{
    std::set<std::string> names;
    for (const LoggerFile &file : files) {
        const std::string name = file.name.empty() ? file_name(file) : file.name;
        // insert reports false when the name is already in the set, so the first repeat ends the
        // check with an exception.
        if (names.insert(name).second)
            continue;
        const char *why = file.logger == Logger::lemi424
                              ? "LEMI-424 names hold the start to the minute, so no two files may start in one minute"
                              : "LEMI-417 names hold the station, the day and a two-digit file number, so a station "
                                "has at most 100 files a day";
        throw std::runtime_error(fmt::format("two files would be named {}: {}", name, why));
    }
}

} // namespace lemi::synth
