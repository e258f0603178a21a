// A zero-terminated text from the plug-in, of which a host reads no more than limit bytes;
// empty for a null pointer.
#pragma once

#include <cstddef>
#include <string_view>

namespace lemi::test {

inline std::string_view bounded_text(const char *text, std::size_t limit)
{
    if (text == nullptr)
        return {};
    std::size_t length = 0;
    while (length < limit && text[length] != '\0')
        ++length;
    return {text, length};
}

} // namespace lemi::test
