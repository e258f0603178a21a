// The contents of a header block and of a channel record before a recording fills them.
#include <algorithm>

#include "header/header_block.h"
#include "base/fixed_text.h"

namespace lemi {
namespace {

// The ratio 1/1 as the host reads it: bit 31, denominator 1, numerator 1.
constexpr std::uint32_t packed_one = 0x80010001u;

// Expects the span of one record, not the block. Clearing comes first, so bytes that no store
// below covers, the number text among them, are left 0.
void reset_record_bytes(FieldBytes record)
{
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    // The word has bit 31 set and exceeds the signed range; the cast keeps its bits for put_int32.
    put_int32(record, channel_field::ratio, static_cast<std::int32_t>(packed_one));
    put_host_field(record, channel_host_field, channel_host_field.default_value);
    put_int16(record, channel_field::channel_type, 1);
    put_int16(record, channel_field::component, 1);
    put_float32(record, channel_field::channel_factor, 100.0f);
    put_text(record, channel_field::channel_name, channel_field::channel_name_width, "UNKNOWN");
}

// Must follow reset_record_bytes, which clears these bytes. The 12-character text is cut to the
// field's 4, enough for numbers up to 16.
void put_record_number(HeaderBlock &block, std::int32_t k)
{
    const std::array<char, 12> digits = int_to_text(k);
    put_text(block_channel_bytes(block, k), channel_field::number_text, channel_field::number_text_width,
             as_view(digits));
}

} // namespace

// Works on a block with any earlier contents, because everything is cleared before the first
// store.
void set_header_defaults(HeaderBlock &block)
{
    block.bytes.fill(0);
    put_text(block.bytes, header_field::magic, header_field::magic_width, "<ATTXHD>");
    put_text(block.bytes, header_field::end_mark, header_field::end_mark_width, "$$");
    for (const HostField &field : block_host_fields)
        put_host_field(block.bytes, field, field.default_value);
    put_int16(block.bytes, header_field::format_code, 0);
    put_text(block.bytes, header_field::station, header_field::station_width, "UNKNOWN");
    // All sixteen records are set up, so those a recording does not use still carry a number, the
    // name "UNKNOWN" and the ratio 1/1.
    for (std::int32_t k = 1; k <= channel_record_count; ++k) {
        reset_record_bytes(block_channel_bytes(block, k));
        put_record_number(block, k);
    }
}

} // namespace lemi
