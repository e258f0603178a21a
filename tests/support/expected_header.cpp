/*
 * Builds whole 2048-byte header blocks from literal offsets and bytes, and compares blocks with a
 * readable list of differences. A block starts as the defaults, which fill all 16 channel records;
 * expected_built then overwrites the fields of a recording and the first seven records, so
 * whatever it does not touch keeps its default. The order matters, since later pokes land on bytes
 * written earlier. Offsets count from the start of the span passed in: the block for block fields,
 * one 54-byte record for channel fields.
 */
#include "support/expected_header.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <string>

namespace lemi::test {

void poke(std::span<std::uint8_t> bytes, int offset, std::initializer_list<std::uint8_t> values)
{
    // No bound is checked: offset plus the number of values must stay within bytes.
    std::copy(values.begin(), values.end(), bytes.begin() + offset);
}

void poke_text(std::span<std::uint8_t> bytes, int offset, int width, std::string_view text)
{
    // Longer text is cut at width and shorter text is filled up with blanks, so nothing of an
    // earlier text remains: "UNKNOWN" in 16 is followed by nine blanks.
    for (int i = 0; i < width; ++i)
        bytes[static_cast<std::size_t>(offset + i)] =
            static_cast<std::uint8_t>(static_cast<std::size_t>(i) < text.size() ? text[static_cast<std::size_t>(i)] : ' ');
}

void poke_u32(std::span<std::uint8_t> bytes, int offset, std::uint32_t value)
{
    // Shifting rather than copying memory gives the same bytes on a machine of either byte order:
    // 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void poke_f32(std::span<std::uint8_t> bytes, int offset, float value)
{
    poke_u32(bytes, offset, std::bit_cast<std::uint32_t>(value));
}

void poke_f64(std::span<std::uint8_t> bytes, int offset, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void poke_default_record(std::span<std::uint8_t> record)
{
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    poke(record, 2, {0x01, 0x00});
    poke(record, 4, {0x01, 0x00});
    poke(record, 6, {0x00, 0x00, 0xC8, 0x42});
    poke_text(record, 14, 16, "UNKNOWN");
    poke(record, 30, {0x01, 0x00, 0x01, 0x80});
}

namespace {

constexpr std::array<std::string_view, 16> number_texts{"1   ", "2   ", "3   ", "4   ", "5   ", "6   ",
                                                        "7   ", "8   ", "9   ", "10  ", "11  ", "12  ",
                                                        "13  ", "14  ", "15  ", "16  "};
// Each start lies 54 bytes after the one before, so the last record, at 898, ends before 952 and
// stays clear of the latitude at 956.
constexpr std::array<int, 16> record_starts{88,  142, 196, 250, 304, 358, 412, 466,
                                            520, 574, 628, 682, 736, 790, 844, 898};

std::span<std::uint8_t> record_bytes(BlockBytes &block, std::size_t index)
{
    return std::span<std::uint8_t>(block).subspan(static_cast<std::size_t>(record_starts[index]), 54);
}

struct BuiltChannel {
    std::string_view name;
    std::uint8_t channel_type;
    std::uint8_t component;
    bool quarter_turn;
};

constexpr std::array<BuiltChannel, 7> built_channels{{
    {"Bx", 2, 1, false},
    {"By", 2, 2, true},
    {"Bz", 2, 3, false},
    {"E1", 1, 1, false},
    {"E2", 1, 2, true},
    {"E3", 1, 1, false},
    {"E4", 1, 2, true},
}};

void poke_built_record(std::span<std::uint8_t> record, const BuiltChannel &channel, float factor, bool magnetic)
{
    // Bytes 10 to 13 are left alone throughout, which keeps the number text set by
    // expected_defaults.
    poke(record, 0, {0xFF, 0xFF});
    poke(record, 2, {channel.channel_type, 0x00});
    poke(record, 4, {channel.component, 0x00});
    poke_f32(record, 6, factor);
    poke_text(record, 14, 16, channel.name);
    if (magnetic)
        poke(record, 30, {0x01, 0x00, 0x5A, 0x80});
    // 00 00 B4 42 is 90.0f as poke_f32 would write it; the other channels keep the zero of the
    // default record.
    if (channel.quarter_turn)
        poke(record, 38, {0x00, 0x00, 0xB4, 0x42});
}

} // namespace

BlockBytes expected_defaults()
{
    BlockBytes block{};
    poke_text(block, 0, 8, "<ATTXHD>");
    poke(block, 10, {0x20, 0x00});
    poke(block, 16, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F});
    poke_text(block, 62, 16, "UNKNOWN");
    for (std::size_t i = 0; i < 16; ++i) {
        // This clears the whole record, so its number text has to be poked afterwards.
        poke_default_record(record_bytes(block, i));
        poke_text(record_bytes(block, i), 10, 4, number_texts[i]);
    }
    poke(block, 980, {0x00, 0x00, 0x80, 0x3F});
    poke_text(block, 2046, 2, "$$");
    return block;
}

BlockBytes expected_built(const BuiltFields &fields)
{
    BlockBytes block = expected_defaults();
    poke_text(block, 0, 8, "<ATEXHG>");
    poke(block, 8, {0x07, 0x00});
    poke_u32(block, 24, fields.start_word);
    poke(block, 58, {0x28, 0x00});
    // Only the low byte of the code is written and the high one is zero, so codes must lie in 0 to
    // 255.
    poke(block, 60, {static_cast<std::uint8_t>(fields.format_code), 0x00});
    poke_text(block, 62, 16, fields.station16);
    for (std::size_t i = 0; i < built_channels.size(); ++i) {
        // The magnetic channels come first and get factor 0; index 3 takes electric_factors[0] and
        // index 6 electric_factors[3].
        const bool magnetic = i < 3;
        poke_built_record(record_bytes(block, i), built_channels[i], magnetic ? 0.0f : fields.electric_factors[i - 3],
                          magnetic);
    }
    poke_f64(block, 956, fields.latitude);
    poke_f64(block, 964, fields.longitude);
    poke_f32(block, 972, fields.elevation);
    poke(block, 976, {0x01, 0x00, 0x00, 0x00});
    return block;
}

::testing::AssertionResult same_bytes(std::span<const std::uint8_t> actual, std::span<const std::uint8_t> expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size();
    std::string differences;
    int shown = 0;
    // The loop ends at the eighth difference, so a block that is wrong throughout still gives a
    // short message.
    for (std::size_t i = 0; i < actual.size() && shown < 8; ++i) {
        if (actual[i] != expected[i]) {
            differences += " [" + std::to_string(i) + "] " + std::to_string(actual[i]) + " expected " +
                           std::to_string(expected[i]);
            ++shown;
        }
    }
    if (shown == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "bytes differ:" << differences;
}

} // namespace lemi::test
