// Fixed-length, blank-padded 8-bit texts and the small operations on them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace lemi {

constexpr std::int32_t lemi417_kind = 1;
constexpr std::int32_t lemi424_kind = 2;

// Blank, tab and comma separate the fields of a text line.
constexpr bool is_field_separator(char c) { return c == ' ' || c == '\t' || c == ','; }

// The text without its trailing blanks.
std::string_view trimmed(std::string_view text);
bool is_blank(std::string_view text);

// Copies source into destination, cut at its width or padded with blanks.
void put_padded(std::span<char> destination, std::string_view source);

// Views a fixed-length text held in an array.
template <std::size_t N> std::string_view as_view(const std::array<char, N> &text)
{
    return {text.data(), N};
}

bool has_txt_suffix(std::string_view name);
// 2 (LEMI-424) when the trimmed name ends in ".txt" in any letter case, else 1 (LEMI-417).
std::int32_t recording_kind(std::string_view name);

// The next field of line at or after position, which moves past it; false when none is left.
bool next_field(std::string_view line, std::size_t &position, std::string_view &field);
std::int32_t count_fields(std::string_view line);

// The decimal digits of n, left-aligned in 12 characters.
std::array<char, 12> int_to_text(std::int32_t n);

} // namespace lemi
