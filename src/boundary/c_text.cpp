/*
 * Measures a host text within a limit, then trims it.
 */
#include "boundary/c_text.h"

#include "base/fixed_text.h"

namespace lemi {

bool view_c_text(const char *source, std::size_t limit, std::string_view &text)
{
    std::size_t length = 0;
    // The limit is tested before the byte is read.
    if (source != nullptr)
        while (length < limit && source[length] != '\0')
            ++length;
    text = trimmed(std::string_view(source, length));
    // Reaching the limit means no zero byte was seen.
    return source == nullptr || length < limit;
}

} // namespace lemi
