// LEMI-424 files: one text line per second, blank-separated, in the logger's column widths:
// date and time, Bx By Bz, two temperatures, E1 to E4, supply voltage, then the GPS fields.
#include "common/civil_time.h"
#include "lemi-synth/random.h"
#include "lemi-synth/writers.h"

#include <fmt/format.h>

#include <iterator>

namespace lemi::synth {
namespace {

// Six fields of date and time, five of magnetic field and temperature, five of electric field and
// supply, and eight from the elevation to the closing 0. Must change together with
// append_full_line.
constexpr int full_layout_fields = 24;

int satellites_at(const LoggerFile &file, std::int64_t t)
{
    if (!file.station.position.valid)
        return -1;
    // Gives 8 to 12 satellites, with one draw for each ten-minute block, so the count holds steady
    // from line to line.
    return 8 + static_cast<int>(hash_key(file.seed, 0x5a7u, static_cast<std::uint64_t>(t / 600)) % 5);
}

void append_full_line(fmt::memory_buffer &line, const LoggerFile &file, std::int64_t t)
{
    const tools::CivilTime c = tools::civil_from_seconds(t);
    const Reading r = reading_at(file.seed, file.station.number, t);
    const Position &p = file.station.position;
    const bool fix = p.valid;
    auto out = std::back_inserter(line);
    fmt::format_to(out, "{:4d} {:02d} {:02d} {:02d} {:02d} {:02d} ", c.year, c.month, c.day, c.hour, c.minute, c.second);
    fmt::format_to(out, "{:9.3f} {:9.3f} {:9.3f} {:6.2f} {:6.2f} ", r.bx, r.by, r.bz, r.temperature_electronics,
                   r.temperature_sensor);
    fmt::format_to(out, "{:9.3f} {:9.3f} {:9.3f} {:9.3f} {:5.2f} ", r.e1, r.e2, r.e3, r.e4, r.supply);
    // Without a fix the numbers become zero but the hemisphere letters stay, so the line keeps its
    // field count. The zero padding keeps the degrees at full width: 2401.558 is written as
    // 02401.55800.
    fmt::format_to(out, "{:6.1f} {:010.5f} {} {:011.5f} {} {} {} 0", fix ? p.elevation : 0.0, fix ? p.latitude : 0.0,
                   p.lat_hemisphere, fix ? p.longitude : 0.0, p.lon_hemisphere, satellites_at(file, t), fix ? 2 : 0);
}

// Keeps the first `fields` blank-separated fields of the line.
void cut_to_fields(fmt::memory_buffer &line, int fields)
{
    int seen = 0;
    bool in_field = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool blank = line[i] == ' ';
        // The count goes up at the first character of a field, so this is true where the first
        // unwanted field begins. The blanks before it are then removed too, leaving no trailing
        // blank. A line with no more fields than asked for is left unchanged.
        if (!blank && !in_field && ++seen > fields) {
            std::size_t end = i;
            while (end > 0 && line[end - 1] == ' ')
                --end;
            line.resize(end);
            return;
        }
        in_field = !blank;
    }
}

} // namespace

void write_lemi424(std::ostream &out, const LoggerFile &file)
{
    fmt::memory_buffer line;
    const std::int64_t samples = sample_count(file);
    for (std::int64_t i = 0; i < samples; ++i) {
        line.clear();
        append_full_line(line, file, unit_time(file, i));
        if (file.lemi424_fields < full_layout_fields)
            cut_to_fields(line, file.lemi424_fields);
        // The line ending is added after the cut, which would otherwise remove it with the dropped
        // fields.
        if (file.crlf)
            line.push_back('\r');
        line.push_back('\n');
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

} // namespace lemi::synth
