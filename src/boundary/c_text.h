// Host texts (zero-terminated): into fixed-length, blank-padded texts, or viewed whole.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace lemi {

constexpr std::size_t host_text_limit = 4096;

// Fills destination with blanks, then copies source up to its zero byte, the destination's
// size or host_text_limit bytes. A null source leaves it blank.
void copy_c_text(std::span<char> destination, const char *source);

// The host's text up to its zero byte, without trailing blanks, looking at no more than limit
// bytes; false, with the first limit bytes, when it has no zero byte among them. A null text
// is empty.
bool view_c_text(const char *source, std::size_t limit, std::string_view &text);

} // namespace lemi
