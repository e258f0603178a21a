// Host texts (zero-terminated), viewed whole.
#pragma once

#include <cstddef>
#include <string_view>

namespace lemi {

// The host's text up to its zero byte, without trailing blanks, looking at no more than limit
// bytes; false, with the first limit bytes, when it has no zero byte among them. A null text
// is empty.
bool view_c_text(const char *source, std::size_t limit, std::string_view &text);

} // namespace lemi
