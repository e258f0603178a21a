// Whether bytes are well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
#pragma once

#include <string_view>

namespace zel_host {

bool is_utf8(std::string_view bytes);

} // namespace zel_host
