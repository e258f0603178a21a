/*
 * Makes damaged records and lines in memory, from given data or from a seed. The field helpers
 * find their place through field_begin, which throws when the line ends too soon. Both garbage
 * makers step the same 32-bit generator, so a seed gives the same bytes on every run.
 */
#include "support/damaged_files.h"

#include <algorithm>
#include <stdexcept>

namespace lemi::test {

std::vector<std::uint8_t> garbage_record(std::uint32_t seed)
{
    std::vector<std::uint8_t> bytes(512);
    for (std::uint8_t &b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    // Forces the high nibble to 10 or more: 0x13 becomes 0xB3.
    bytes[6] |= 0xA0;
    return bytes;
}

std::vector<std::uint8_t> with_byte(std::vector<std::uint8_t> bytes, std::size_t offset, std::uint8_t value)
{
    bytes.at(offset) = value;
    return bytes;
}

namespace {

std::size_t field_begin(std::string_view line, int field)
{
    std::size_t begin = 0;
    for (int f = 1;; ++f) {
        begin = line.find_first_not_of(' ', begin);
        if (begin == std::string_view::npos || line[begin] == '\r' || line[begin] == '\n')
            throw std::invalid_argument("the line has fewer fields");
        if (f == field)
            return begin;
        // At the end of the line this yields npos, which the next round turns into the throw.
        begin = line.find_first_of(" \r\n", begin);
    }
}

} // namespace

std::string cut_inside_field(std::string_view line, int field)
{
    const std::size_t begin = field_begin(line, field);
    const std::size_t end = std::min(line.find_first_of(" \r\n", begin), line.size());
    // Half the field, rounded up: five characters keep three, and a one-character field stays
    // whole.
    return std::string(line.substr(0, begin + (end - begin + 1) / 2));
}

std::string with_letter_in_field(std::string_view line, int field)
{
    std::string damaged(line);
    damaged[field_begin(line, field)] = 'X';
    return damaged;
}

std::string with_time_fields(std::string_view line, std::string_view time)
{
    // Starts one before field 7 to keep its separating blank; time itself is not checked, so it
    // may be no valid time.
    return std::string(time) + std::string(line.substr(field_begin(line, 7) - 1));
}

std::string garbage_text(std::uint32_t seed, std::size_t size)
{
    std::string text(size, '\n');
    // Stops before the last byte, which keeps its line feed; size 0 gives an empty text.
    for (std::size_t i = 0; i + 1 < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        text[i] = (seed >> 24) % 40 == 0 ? '\n' : static_cast<char>(seed >> 16);
    }
    return text;
}

std::string line_of(std::string_view text, std::size_t index)
{
    std::size_t begin = 0;
    for (std::size_t i = 0; i < index; ++i)
        begin = text.find('\n', begin) + 1;
    const std::size_t end = text.find('\n', begin);
    // A last line without a line feed is returned up to the end of the text.
    return std::string(text.substr(begin, end == std::string_view::npos ? end : end + 1 - begin));
}

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

} // namespace lemi::test
