// Typed stores at byte offsets of the header block.
#include <algorithm>
#include <cstddef>

#include "zel/little_endian.h"
#include "header/header_block.h"

namespace lemi {
namespace {

// The bytes of a field, or an empty span when the field does not lie wholly inside block.
FieldBytes field(FieldBytes block, std::int32_t offset, std::int32_t width)
{
    // Summed in 64 bits, so an offset near the 32-bit limit cannot overflow and slip past the
    // range test.
    const auto end = static_cast<std::int64_t>(offset) + width;
    if (offset < 0 || width < 0 || end > static_cast<std::int64_t>(block.size()))
        return {};
    return block.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(width));
}

} // namespace

// Text longer than the field is cut and shorter text is padded with blanks: "Bx" in 16 bytes is
// followed by 14 blanks. No terminator is written. When the field falls outside the block the
// target is empty, so both the copy and the fill do nothing.
void put_text(FieldBytes block, std::int32_t offset, std::int32_t width, std::string_view text)
{
    const FieldBytes target = field(block, offset, std::max(width, 0));
    const std::size_t kept = std::min(text.size(), target.size());
    std::copy_n(text.begin(), kept, target.begin());
    std::fill(target.begin() + static_cast<std::ptrdiff_t>(kept), target.end(), std::uint8_t{' '});
}

void put_int16(FieldBytes block, std::int32_t offset, std::int16_t value)
{
    const FieldBytes target = field(block, offset, 2);
    // The width asked for is never 0, so an empty span can only mean that the field does not fit.
    // The cast to unsigned keeps the bits of negative values.
    if (!target.empty())
        zel::store_u16_le(target.data(), static_cast<std::uint16_t>(value));
}

void put_int32(FieldBytes block, std::int32_t offset, std::int32_t value)
{
    const FieldBytes target = field(block, offset, 4);
    if (!target.empty())
        zel::store_u32_le(target.data(), static_cast<std::uint32_t>(value));
}

void put_float32(FieldBytes block, std::int32_t offset, float value)
{
    const FieldBytes target = field(block, offset, 4);
    if (!target.empty())
        zel::store_f32_le(target.data(), value);
}

void put_float64(FieldBytes block, std::int32_t offset, double value)
{
    const FieldBytes target = field(block, offset, 8);
    if (!target.empty())
        zel::store_f64_le(target.data(), value);
}

// The offset counts from the start of the span passed in, so one function serves both the block's
// table and the channel field. Converting a double outside an integer type's range is undefined,
// so a value added to the tables must fit its field's type; the present ones are small whole
// numbers.
void put_host_field(FieldBytes block, const HostField &field, double value)
{
    switch (field.type) {
    case FieldType::int16:
        return put_int16(block, field.offset, static_cast<std::int16_t>(value));
    case FieldType::int32:
        return put_int32(block, field.offset, static_cast<std::int32_t>(value));
    case FieldType::float32:
        return put_float32(block, field.offset, static_cast<float>(value));
    case FieldType::float64:
        return put_float64(block, field.offset, value);
    }
}

} // namespace lemi
