// Host texts (zero-terminated) into fixed-length, blank-padded texts.
#pragma once

#include <cstddef>
#include <span>

namespace lemi {

constexpr std::size_t host_text_limit = 4096;

// Fills destination with blanks, then copies source up to its zero byte, the destination's
// size or host_text_limit bytes. A null source leaves it blank.
void copy_c_text(std::span<char> destination, const char *source);

} // namespace lemi
