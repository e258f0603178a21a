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

// Line number `index` (from 0) of a text, with its line end.
std::string line_of(std::string_view text, std::size_t index);

std::vector<std::uint8_t> bytes_of(std::string_view text);

} // namespace lemi::test
