// The header block of one recording: its identity, position and seven channels.
#include <cmath>
#include <cstddef>
#include <limits>

#include "base/fixed_text.h"
#include "header/header_block.h"
#include "header/rational.h"

namespace lemi {
namespace {

struct ChannelRow {
    std::string_view name;
    std::int16_t channel_type;
    std::int16_t component;
    float orientation;
};

constexpr std::int16_t magnetic_type = 2;
constexpr std::int16_t electric_type = 1;
constexpr std::int32_t magnetic_count = 3;
constexpr std::int16_t text_format_code = 1;
constexpr std::int16_t binary_format_code = 2;

// Row k - 1 describes channel k. The three magnetic rows must stay first, because channel_factor
// and put_magnetic_ratios tell the kinds apart by number alone.
constexpr std::array<ChannelRow, 7> channel_table{{
    {"Bx", magnetic_type, 1, 0.0f},
    {"By", magnetic_type, 2, 90.0f},
    {"Bz", magnetic_type, 3, 0.0f},
    {"E1", electric_type, 1, 0.0f},
    {"E2", electric_type, 2, 90.0f},
    {"E3", electric_type, 1, 0.0f},
    {"E4", electric_type, 2, 90.0f},
}};

// k counts from 1. Magnetic channels get 0; channel 4 (E1) takes electric_factors[0] and channel 7
// (E4) takes electric_factors[3].
float channel_factor(const RecordingStart &start, std::int32_t k)
{
    if (k <= magnetic_count)
        return 0.0f;
    return start.electric_factors[static_cast<std::size_t>(k - magnetic_count - 1)];
}

// Rounds to the nearest float32 as IEEE does, also for values beyond its range, where a plain
// conversion would be undefined.
float nearest_float(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    constexpr double overflow_from = 0x1.ffffffp127; // halfway between the largest float and 2^128
    // NaN fails every comparison, so it needs its own test to reach the plain conversion.
    if (std::isnan(value) || std::fabs(value) <= largest)
        return static_cast<float>(value);
    // Just above the largest float, 3.4028235e38 still rounds down to it, while 1e39 becomes
    // infinity. The halfway value itself also goes to infinity, as ties round to even. The sign is
    // put back afterwards.
    const float magnitude = std::fabs(value) < overflow_from ? std::numeric_limits<float>::max()
                                                             : std::numeric_limits<float>::infinity();
    return std::signbit(value) ? -magnitude : magnitude;
}

// Without the test, a start of -1 would keep its low 32 bits, all ones, which an unsigned reader
// takes for a date in 2106.
std::int32_t stored_start(Seconds start_seconds)
{
    return start_seconds < 0 ? 0 : boundary_seconds(start_seconds);
}

// Writes over the defaults that set_header_defaults left, including the magic text. The end mark
// is not written here and stays as the defaults set it.
void put_recording_fields(HeaderBlock &block, const RecordingStart &start)
{
    put_text(block.bytes, header_field::magic, header_field::magic_width, "<ATEXHG>");
    // The built values differ from the defaults at offsets 58 (40 instead of 0) and 976 (1 instead
    // of 0).
    for (const HostField &field : block_host_fields)
        put_host_field(block.bytes, field, field.built_value);
    put_int16(block.bytes, header_field::format_code, start.kind == FileKind::lemi424 ? text_format_code : binary_format_code);
    put_text(block.bytes, header_field::station, header_field::station_width, as_view(start.station));
    put_int16(block.bytes, header_field::channel_count, static_cast<std::int16_t>(channel_table.size()));
    put_int32(block.bytes, header_field::start_seconds, stored_start(start.start_seconds));
    put_float64(block.bytes, header_field::latitude, start.latitude);
    put_float64(block.bytes, header_field::longitude, start.longitude);
    put_float32(block.bytes, header_field::elevation, nearest_float(start.elevation));
}

// k runs from 1 to 7, the rows of channel_table. The record's number text and ratio are not
// touched: the number comes from the defaults, and so does the ratio 1/1 of the electric channels.
void put_channel(HeaderBlock &block, const RecordingStart &start, std::int32_t k)
{
    const ChannelRow &row = channel_table[static_cast<std::size_t>(k - 1)];
    // From here on offsets count from the start of the record, not of the block.
    const FieldBytes record = block_channel_bytes(block, k);
    put_host_field(record, channel_host_field, channel_host_field.built_value);
    put_int16(record, channel_field::channel_type, row.channel_type);
    put_int16(record, channel_field::component, row.component);
    put_float32(record, channel_field::channel_factor, channel_factor(start, k));
    put_text(record, channel_field::channel_name, channel_field::channel_name_width, row.name);
    put_float32(record, channel_field::orientation, row.orientation);
}

// Replaces the default ratio 1/1 in records 1 to 3. For 1/90 the continued fraction ends at
// numerator 1 and denominator 90 (0x5A), so the stored word is 0x805A0001.
void put_magnetic_ratios(HeaderBlock &block)
{
    const auto one_ninetieth = static_cast<std::int32_t>(ratio_word(1.0f / magnetic_divisor));
    for (std::int32_t k = 1; k <= magnetic_count; ++k)
        put_int32(block.bytes, channel_record_offset(k) + channel_field::ratio, one_ninetieth);
}

} // namespace

// The defaults must come first, since they clear the whole block and would wipe anything stored
// earlier; the magnetic ratios must also follow them. Records 8 to 16 keep their defaults.
void build_header(HeaderBlock &block, const RecordingStart &start)
{
    set_header_defaults(block);
    put_recording_fields(block, start);
    for (std::int32_t k = 1; k <= static_cast<std::int32_t>(channel_table.size()); ++k)
        put_channel(block, start, k);
    put_magnetic_ratios(block);
}

} // namespace lemi
