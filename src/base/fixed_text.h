// Fixed-length, blank-padded 8-bit texts and the small operations on them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace lemi {

// The text without its trailing blanks.
std::string_view trimmed(std::string_view text);

// The first count characters of the text, all of it when it is shorter. Unlike substr, it has
// no case that throws, so that nothing of the C++ runtime's exceptions is linked in for it.
constexpr std::string_view leading(std::string_view text, std::size_t count)
{
    return {text.data(), count < text.size() ? count : text.size()};
}
bool is_blank(std::string_view text);

// Copies source into destination, cut at its width or padded with blanks.
void put_padded(std::span<char> destination, std::string_view source);

// Views a fixed-length text held in an array.
template <std::size_t N> std::string_view as_view(const std::array<char, N> &text)
{
    return {text.data(), N};
}

// The decimal digits of n, left-aligned in 12 characters.
std::array<char, 12> int_to_text(std::int32_t n);

} // namespace lemi
