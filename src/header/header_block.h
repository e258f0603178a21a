// The 2048-byte header block that announces a recording to the host, its sixteen channel
// records, the typed field operations, and the block's defaults and construction.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/file_kind.h"
#include "base/station_text.h"
#include "time/civil_time.h"

namespace lemi {

constexpr std::int32_t header_block_size = 2048;
constexpr std::int32_t channel_record_size = 54;
constexpr std::int32_t channel_record_count = 16;
constexpr std::int32_t channel_records_offset = 88;

struct HeaderBlock {
    std::array<std::uint8_t, header_block_size> bytes{};
};

static_assert(sizeof(HeaderBlock) == 2048);
static_assert(channel_records_offset + channel_record_count * channel_record_size == 952);

// Where each field of the block lies that the plug-in fills from a recording.
namespace header_field {
constexpr std::int32_t magic = 0;
constexpr std::int32_t magic_width = 8;
constexpr std::int32_t channel_count = 8;
constexpr std::int32_t start_seconds = 24;
constexpr std::int32_t format_code = 60;
constexpr std::int32_t station = 62;
constexpr std::int32_t station_width = 16;
constexpr std::int32_t latitude = 956;
constexpr std::int32_t longitude = 964;
constexpr std::int32_t elevation = 972;
constexpr std::int32_t end_mark = 2046;
constexpr std::int32_t end_mark_width = 2;
} // namespace header_field

// Where each field of a channel record lies, relative to the start of the record.
namespace channel_field {
constexpr std::int32_t channel_type = 2;
constexpr std::int32_t component = 4;
constexpr std::int32_t channel_factor = 6;
constexpr std::int32_t number_text = 10;
constexpr std::int32_t number_text_width = 4;
constexpr std::int32_t channel_name = 14;
constexpr std::int32_t channel_name_width = 16;
constexpr std::int32_t ratio = 30;
constexpr std::int32_t orientation = 38;
} // namespace channel_field

// The fields whose meaning belongs to the host, which expects fixed values in them: every
// block gets the defaults, and a block built for a recording the built values.
enum class FieldType : std::uint8_t { int16, int32, float32, float64 };

struct HostField {
    std::int32_t offset; // in the block, or in a channel record
    FieldType type;
    double default_value;
    double built_value; // in a block built for a recording; the channel field in records 1 to 7
};

constexpr std::array<HostField, 8> block_host_fields{{
    {10, FieldType::int16, 32, 32},
    {12, FieldType::int32, 0, 0},
    {16, FieldType::float64, 1.0, 1.0},
    {28, FieldType::int32, 0, 0},
    {58, FieldType::int16, 0, 40},
    {952, FieldType::int32, 0, 0},
    {976, FieldType::int32, 0, 1},
    {980, FieldType::float32, 1.0, 1.0},
}};
constexpr HostField channel_host_field{0, FieldType::int16, 0, -1};

// Start of channel record k (1 to 16) inside the block.
constexpr std::int32_t channel_record_offset(std::int32_t k)
{
    return channel_records_offset + channel_record_size * (k - 1);
}

// Field operations: each stores the bytes of one field at a 0-based offset of a block (or of
// one channel record) and touches no other byte. A field that does not lie wholly inside the
// span is ignored.
using FieldBytes = std::span<std::uint8_t>;

void put_text(FieldBytes block, std::int32_t offset, std::int32_t width, std::string_view text);
void put_int16(FieldBytes block, std::int32_t offset, std::int16_t value);
void put_int32(FieldBytes block, std::int32_t offset, std::int32_t value);
void put_float32(FieldBytes block, std::int32_t offset, float value);
void put_float64(FieldBytes block, std::int32_t offset, double value);
// The host field at its offset, value narrowed to its type.
void put_host_field(FieldBytes block, const HostField &field, double value);

// The 54 bytes of channel record k (1 to 16) of the block.
inline FieldBytes block_channel_bytes(HeaderBlock &block, std::int32_t k)
{
    return FieldBytes(block.bytes).subspan(static_cast<std::size_t>(channel_record_offset(k)),
                                           static_cast<std::size_t>(channel_record_size));
}

void set_header_defaults(HeaderBlock &block);

// The host receives the magnetic samples divided by this; their channels' ratio says so.
constexpr float magnetic_divisor = 90.0f;

// What a new recording tells its header block.
struct RecordingStart {
    FileKind kind = FileKind::lemi417;
    std::array<float, 4> electric_factors{1.0f, 1.0f, 1.0f, 1.0f}; // E1 to E4
    Seconds start_seconds = 0;          // stored as its low 32 bits, or 0 when negative
    StationText station = blank_station; // copied unchanged
    double latitude = 0.0;              // signed DDMM.mmmm, 0 without a valid position
    double longitude = 0.0;             // signed DDDMM.mmmm, 0 without a valid position
    double elevation = 0.0;             // narrowed to float32
};

void build_header(HeaderBlock &block, const RecordingStart &start);

} // namespace lemi
