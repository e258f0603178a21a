#include "boundary/c_text.h"

#include <algorithm>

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

} // namespace lemi
