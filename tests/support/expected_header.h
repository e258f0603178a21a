// Header blocks assembled byte by byte from the published layout, to hold the built ones
// against. Nothing here goes through the code under test.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include <gtest/gtest.h>

namespace lemi::test {

using BlockBytes = std::array<std::uint8_t, 2048>;

// Little-endian writes of the test's own, independent of the plug-in's helpers.
void poke(std::span<std::uint8_t> bytes, int offset, std::initializer_list<std::uint8_t> values);
void poke_text(std::span<std::uint8_t> bytes, int offset, int width, std::string_view text);
void poke_u32(std::span<std::uint8_t> bytes, int offset, std::uint32_t value);
void poke_f32(std::span<std::uint8_t> bytes, int offset, float value);
void poke_f64(std::span<std::uint8_t> bytes, int offset, double value);

// The 54 bytes of a channel record at its defaults; number_text is poked by the caller.
void poke_default_record(std::span<std::uint8_t> record);

BlockBytes expected_defaults();

// What a built block must hold beyond the fixed values.
struct BuiltFields {
    std::int16_t format_code;
    std::uint32_t start_word;
    std::string_view station16;
    std::array<float, 4> electric_factors;
    double latitude;
    double longitude;
    float elevation;
};

BlockBytes expected_built(const BuiltFields &fields);

// Passes when both hold the same bytes; otherwise names the first offsets that differ.
::testing::AssertionResult same_bytes(std::span<const std::uint8_t> actual, std::span<const std::uint8_t> expected);

} // namespace lemi::test
