#include "boundary/c_text.h"

#include <algorithm>

#include "base/fixed_text.h"

namespace lemi {

void copy_c_text(std::span<char> destination, const char *source)
{
    std::fill(destination.begin(), destination.end(), ' ');
    if (source == nullptr)
        return;
    const std::size_t limit = std::min(destination.size(), host_text_limit);
    for (std::size_t i = 0; i < limit && source[i] != '\0'; ++i)
        destination[i] = source[i];
}

bool view_c_text(const char *source, std::size_t limit, std::string_view &text)
{
    std::size_t length = 0;
    if (source != nullptr)
        while (length < limit && source[length] != '\0')
            ++length;
    text = trimmed(std::string_view(source, length));
    return source == nullptr || length < limit;
}

} // namespace lemi
