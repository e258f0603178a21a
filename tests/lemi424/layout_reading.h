// Reading a text's lines as the LEMI-424 reader does: from BufferedInput (which lets a line's
// window be read), each line through one kept layout of the given path; and the values read,
// bit for bit.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "input/buffered_input.h"
#include "input/memory_source.h"
#include "lemi424/line.h"
#include "lemi424/line_layout.h"

namespace lemi {

// What every case starts from: values a line leaves alone stay these.
constexpr Lemi424Values values_before{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

inline std::vector<std::uint32_t> bits_of(const Lemi424Values &v)
{
    std::vector<std::uint32_t> bits;
    for (const std::int16_t i : {v.year, v.month, v.day, v.hour, v.minute, v.second})
        bits.push_back(static_cast<std::uint16_t>(i));
    for (const float f : {v.bx, v.by, v.bz, v.field10, v.field11, v.e1, v.e2, v.e3, v.e4, v.field16})
        bits.push_back(std::bit_cast<std::uint32_t>(f));
    return bits;
}

// Calls read for each line with the layout; read returns false to stop.
inline void read_through_layout(const std::string &text, SimdLevel level,
                                const std::function<bool(std::string_view line, LineLayout &layout)> &read)
{
    MemorySource source({reinterpret_cast<const std::uint8_t *>(text.data()), text.size()});
    std::vector<std::uint8_t> buffer(BufferedInput::minimum_buffer + 3000);
    BufferedInput input(source, buffer);
    LineLayout layout(level);
    std::string_view line;
    while (input.next_line(line))
        if (!read(line, layout))
            return;
}

} // namespace lemi
