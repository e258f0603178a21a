/*
 * Builds LEMI-424 text from a time and a string of values: one function writes the time, the next
 * completes a line, and the last joins lines one second apart.
 */
#include "reader/lemi424_writer.h"

#include <cstdio>

#include "support/lemi_fixtures.h"

namespace lemi::reader_test {

std::string lemi424_time(Seconds time)
{
    const test::CivilTime c = test::civil_of(time);
    char text[64];
    std::snprintf(text, sizeof text, "%04d %02d %02d %02d %02d %02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return text;
}

std::string lemi424_line(Seconds time, std::string_view values, std::string_view line_end)
{
    std::string line = lemi424_time(time);
    line += ' ';
    line += values;
    line += line_end;
    return line;
}

// The sixth value is the first electric channel. Ten values and six time fields make 16, too few
// for a position.
std::string counting_values(std::size_t i)
{
    return std::to_string(90 * i) + " 0 0 0 0 " + std::to_string(1000 * i) + " 0 0 0 0";
}

std::string lemi424_lines(Seconds start, std::size_t count, const LineValues &values,
                          std::string_view line_end)
{
    std::string text;
    // The same index drives the time and the values, so line i is i seconds after start.
    for (std::size_t i = 0; i < count; ++i)
        text += lemi424_line(start + static_cast<Seconds>(i), values(i), line_end);
    return text;
}

} // namespace lemi::reader_test
