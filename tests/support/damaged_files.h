// Damage as real loggers and cards produce it, made from the suite's fixture files: a record of
// random bytes, a record head with one spoilt byte, a line cut short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lemi::test {

// 512 random bytes, as a sector of a card that went bad; the month byte holds a nibble above 9,
// so that the head is surely no calendar time.
std::vector<std::uint8_t> garbage_record(std::uint32_t seed);

// bytes with the byte at offset replaced.
std::vector<std::uint8_t> with_byte(std::vector<std::uint8_t> bytes, std::size_t offset, std::uint8_t value);

// The start of line up to the middle of its field number `field` (from 1; blank-separated):
// a line the logger stopped writing there. The line end goes with it.
std::string cut_inside_field(std::string_view line, int field);

// line with the first character of its field number `field` (from 1) replaced by a letter: one
// flipped byte on a card.
std::string with_letter_in_field(std::string_view line, int field);

// line with its six time fields replaced by `time` ("2015 13 23 10 01 40").
std::string with_time_fields(std::string_view line, std::string_view time);

// `size` bytes of a bad sector of a text file: random bytes with a line feed now and then, the
// last one a line feed.
std::string garbage_text(std::uint32_t seed, std::size_t size);

// Line number `index` (from 0) of a text, with its line end.
std::string line_of(std::string_view text, std::size_t index);

std::vector<std::uint8_t> bytes_of(std::string_view text);

} // namespace lemi::test
