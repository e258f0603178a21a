/*
 * Decodes the plug-in's fixed-layout header block into a HeaderView and answers questions about
 * the result. Decoding reads little-endian fields at fixed offsets and judges nothing, so a caller
 * asks header_is_usable before relying on the values. The remaining functions turn codes and raw
 * station bytes into text for display.
 */
#include "zel-host/header_view.h"

#include "zel/little_endian.h"
#include "zel/plugin_api.h"

namespace zel_host {
namespace {

// Record k starts at 88 + 54 * k, so the seven records fill bytes 88 to 465.
constexpr int channel_records_offset = 88;
constexpr int channel_record_size = 54;

std::string text_at(const std::uint8_t *p, int width)
{
    std::string text(reinterpret_cast<const char *>(p), static_cast<std::size_t>(width));
    // Only trailing blanks go; leading blanks and zero bytes stay in the text. A field of nothing
    // but blanks becomes empty.
    const std::size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

ChannelView decode_channel(const std::uint8_t *r)
{
    ChannelView c;
    c.type = zel::load_i16_le(r + 2);
    c.component = zel::load_i16_le(r + 4);
    c.factor = zel::load_f32_le(r + 6);
    c.name = text_at(r + 14, 16);
    const std::uint32_t ratio = zel::load_u32_le(r + 30);
    c.ratio_numerator = static_cast<int>(ratio & 0xffffu);
    // The numerator is the low half of the word and the denominator the high half without its top
    // bit: 0x80020001 gives 1 and 2.
    c.ratio_denominator = static_cast<int>(ratio >> 16 & 0x7fffu);
    c.orientation = zel::load_f32_le(r + 38);
    return c;
}

} // namespace

HeaderView decode_header(const std::uint8_t *block)
{
    // The block must hold ZEL_HEADER_BLOCK_SIZE bytes, as the end mark is read from its last two.
    // All seven channels are decoded whatever channel_count says.
    HeaderView h;
    h.magic = text_at(block, 8);
    h.channel_count = zel::load_i16_le(block + 8);
    h.start_seconds = zel::load_u32_le(block + 24);
    h.format_code = zel::load_i16_le(block + 60);
    h.station = text_at(block + 62, 16);
    for (std::size_t k = 0; k < h.channels.size(); ++k)
        h.channels[k] = decode_channel(block + channel_records_offset + channel_record_size * static_cast<int>(k));
    h.latitude = zel::load_f64_le(block + 956);
    h.longitude = zel::load_f64_le(block + 964);
    h.elevation = zel::load_f32_le(block + 972);
    h.end_mark = text_at(block + ZEL_HEADER_BLOCK_SIZE - 2, 2);
    return h;
}

bool header_is_usable(const HeaderView &header)
{
    return header.magic == "<ATEXHG>" && header.end_mark == "$$" && header.channel_count == ZEL_CHANNEL_COUNT;
}

bool has_position(const HeaderView &header)
{
    return header.latitude != 0.0 || header.longitude != 0.0 || header.elevation != 0.0f;
}

std::string logger_name(int format_code)
{
    if (format_code == lemi424_format)
        return "LEMI-424";
    if (format_code == lemi417_format)
        return "LEMI-417";
    return "format " + std::to_string(format_code);
}

std::string station_label(const std::string &station)
{
    std::string label;
    // Bytes outside printable ASCII fail the range test whether char is signed or not, so each
    // becomes one "?".
    for (const char c : station)
        label += (c >= 0x21 && c <= 0x7e) || c == ' ' ? c : '?';
    return label.empty() ? "?" : label;
}

} // namespace zel_host
