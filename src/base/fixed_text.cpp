/*
 * Trims, pads and formats fixed-width texts in place or as views, without heap memory; blanks, not
 * a zero byte, fill the unused width.
 */
#include "base/fixed_text.h"

#include <algorithm>
#include <charconv>

namespace lemi {

std::string_view trimmed(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(' ');
    // An empty or all-blank text has no last character, and npos + 1 would wrap to 0.
    return last == std::string_view::npos ? std::string_view{} : leading(text, last + 1);
}

bool is_blank(std::string_view text) { return trimmed(text).empty(); }

void put_padded(std::span<char> destination, std::string_view source)
{
    const std::size_t count = std::min(destination.size(), source.size());
    std::copy_n(source.begin(), count, destination.begin());
    std::fill(destination.begin() + static_cast<std::ptrdiff_t>(count), destination.end(), ' ');
}

std::array<char, 12> int_to_text(std::int32_t n)
{
    std::array<char, 12> text;
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot fail.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), n).ptr;
    std::fill(written, text.data() + text.size(), ' ');
    return text;
}

} // namespace lemi
