// What a host reads from the 2048-byte header block the plug-in hands over with each recording.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zel_host {

// The header's format codes.
constexpr int lemi424_format = 1;
constexpr int lemi417_format = 2;

struct ChannelView {
    std::string name; // trimmed
    int type = 0;     // 2 magnetic, 1 electric
    int component = 0;
    float factor = 0.0f;
    int ratio_numerator = 0;
    int ratio_denominator = 0;
    float orientation = 0.0f; // degrees
};

struct HeaderView {
    std::string magic;
    int channel_count = 0;
    std::uint32_t start_seconds = 0; // seconds since 1970, read unsigned
    int format_code = 0;             // 1 LEMI-424 text, 2 LEMI-417 binary
    std::string station;             // the 16 bytes as stored, trailing blanks removed
    double latitude = 0.0;           // ddmm.mmmm, negative in the south
    double longitude = 0.0;          // dddmm.mmmm, negative in the west
    float elevation = 0.0f;
    std::array<ChannelView, 7> channels;
    std::string end_mark;
};

HeaderView decode_header(const std::uint8_t *block);

// The magic, the end mark and the seven channels a recording of this plug-in must have.
bool header_is_usable(const HeaderView &header);

// Whether the header gives a position: the plug-in writes 0 for latitude, longitude and
// elevation alike when the logger had no fix or the file holds no position.
bool has_position(const HeaderView &header);

// "LEMI-417", "LEMI-424", or "format N" for a code this host does not know.
std::string logger_name(int format_code);
// The station text for people: non-printing bytes shown as "?", "?" for an empty station.
std::string station_label(const std::string &station);

} // namespace zel_host
