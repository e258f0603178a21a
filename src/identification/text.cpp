/*
 * Works on blank-padded texts and on lines of separated fields without allocating. The functions
 * that return a string_view point into the caller's characters, so those must outlive the result.
 * Only trailing blanks are trimmed, and the suffix test, which decides the kind of a recording,
 * looks at the trimmed name. Counting fields runs the same scanner that extracts them, so the two
 * agree.
 */
#include "identification/text.h"

#include <algorithm>
#include <charconv>

namespace lemi {

namespace {

// Folds only the letters a to z, whatever the locale.
constexpr char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::string_view trimmed(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

bool is_blank(std::string_view text) { return trimmed(text).empty(); }

void put_padded(std::span<char> destination, std::string_view source)
{
    const std::size_t count = std::min(destination.size(), source.size());
    std::copy_n(source.begin(), count, destination.begin());
    std::fill(destination.begin() + static_cast<std::ptrdiff_t>(count), destination.end(), ' ');
}

bool has_txt_suffix(std::string_view name)
{
    constexpr std::string_view suffix = ".TXT";
    const std::string_view used = trimmed(name);
    if (used.size() < suffix.size())
        return false;
    const std::string_view tail = used.substr(used.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
                      [](char a, char b) { return upper_ascii(a) == b; });
}

std::int32_t recording_kind(std::string_view name)
{
    return has_txt_suffix(name) ? lemi424_kind : lemi417_kind;
}

// A run of separators counts as one, so no field is empty. In " 12,,7" the first call from 0 gives
// "12" and leaves position at 3, the second gives "7" and leaves it at 6, the third returns false
// and leaves field untouched.
bool next_field(std::string_view line, std::size_t &position, std::string_view &field)
{
    std::size_t begin = position;
    while (begin < line.size() && is_field_separator(line[begin]))
        ++begin;
    if (begin >= line.size()) {
        position = std::max(position, line.size());
        return false;
    }
    std::size_t end = begin;
    while (end < line.size() && !is_field_separator(line[end]))
        ++end;
    field = line.substr(begin, end - begin);
    position = end;
    return true;
}

std::int32_t count_fields(std::string_view line)
{
    std::int32_t count = 0;
    std::size_t position = 0;
    std::string_view field;
    while (next_field(line, position, field))
        ++count;
    return count;
}

std::array<char, 12> int_to_text(std::int32_t n)
{
    std::array<char, 12> text;
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), n).ptr;
    std::fill(written, text.data() + text.size(), ' ');
    return text;
}

} // namespace lemi
