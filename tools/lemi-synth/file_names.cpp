// File names as the loggers write them; both fit the plug-in's file-type filter
// (L*_*.b?? and 2???????????.txt).
#include "common/civil_time.h"
#include "lemi-synth/synth.h"

#include <fmt/format.h>

namespace lemi::synth {

std::string file_name(const LoggerFile &file, int sequence)
{
    const tools::CivilTime c = tools::civil_from_seconds(file.start);
    if (file.logger == Logger::lemi424)
        return fmt::format("{:04d}{:02d}{:02d}{:02d}{:02d}.TXT", c.year, c.month, c.day, c.hour, c.minute);
    return fmt::format("L{:03d}_{:02d}{:02d}{:02d}.b{:02d}", file.station.number, c.year % 100, c.month, c.day,
                       sequence % 100);
}

} // namespace lemi::synth
