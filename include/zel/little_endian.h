// Little-endian loads and stores: the one way the plug-in, and the host-side tools that read and
// write its files and blocks, touch multi-byte binary data.
#pragma once

#include <bit>
#include <cstdint>

namespace zel {

inline std::uint16_t load_u16_le(const std::uint8_t *p)
{
    // Bytes 34 12 (hexadecimal) give 0x1234 on any host; reading single bytes also needs no
    // alignment.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::int16_t load_i16_le(const std::uint8_t *p)
{
    // The bits are kept and the top one becomes the sign: FF FF is 65535 unsigned, -1 here.
    return static_cast<std::int16_t>(load_u16_le(p));
}

// Three bytes of a two's complement value, sign-extended.
inline std::int32_t load_i24_le(const std::uint8_t *p)
{
    // The sum is at most 16777215, so it cannot overflow.
    const std::int32_t v = p[0] + 256 * p[1] + 65536 * p[2];
    // Values from 2^23 up are negative: FF FF FF gives 16777215 - 16777216 = -1.
    return v >= 8388608 ? v - 16777216 : v;
}

inline std::uint32_t load_u32_le(const std::uint8_t *p)
{
    // Each byte is widened before its shift; as a promoted int, a high byte of 128 or more would
    // reach the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int32_t load_i32_le(const std::uint8_t *p)
{
    return static_cast<std::int32_t>(load_u32_le(p));
}

inline std::uint64_t load_u64_le(const std::uint8_t *p)
{
    // The low half comes first. The high half must be widened before the shift, since shifting a
    // 32-bit value by 32 is undefined.
    return static_cast<std::uint64_t>(load_u32_le(p)) | static_cast<std::uint64_t>(load_u32_le(p + 4)) << 32;
}

// Takes over the bit pattern, without numeric conversion.
inline float load_f32_le(const std::uint8_t *p) { return std::bit_cast<float>(load_u32_le(p)); }

inline double load_f64_le(const std::uint8_t *p) { return std::bit_cast<double>(load_u64_le(p)); }

inline void store_u16_le(std::uint8_t *p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void store_u32_le(std::uint8_t *p, std::uint32_t v)
{
    // The lowest byte goes first; the cast drops the bits above it.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void store_u64_le(std::uint8_t *p, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void store_f32_le(std::uint8_t *p, float v)
{
    store_u32_le(p, std::bit_cast<std::uint32_t>(v));
}

inline void store_f64_le(std::uint8_t *p, double v)
{
    store_u64_le(p, std::bit_cast<std::uint64_t>(v));
}

} // namespace zel
