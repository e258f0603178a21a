// Reading a text's lines as the LEMI-424 reader does: from BufferedInput (which lets a line's
// window be read), each line through one kept layout of the given path.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "input/buffered_input.h"
#include "input/memory_source.h"
#include "lemi424/line_layout.h"

namespace lemi {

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
