// Little-endian loads and stores of the binary files and blocks a host reads and writes; the
// host side's own, apart from the plug-in's.
#pragma once

#include <bit>
#include <cstdint>

namespace lemi::tools {

// Built byte by byte, so neither the alignment of the pointer nor the machine's byte order
// matters: 0x34, 0x12 gives 0x1234.
inline std::uint16_t load_u16_le(const std::uint8_t *p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Reinterprets the bits as two's complement, so 0xFF, 0xFF gives -1.
inline std::int16_t load_i16_le(const std::uint8_t *p)
{
    return static_cast<std::int16_t>(load_u16_le(p));
}

// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
inline std::uint32_t load_u32_le(const std::uint8_t *p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int32_t load_i32_le(const std::uint8_t *p)
{
    return static_cast<std::int32_t>(load_u32_le(p));
}

// The low word comes first. The high one must be 64 bits wide before a shift by 32.
inline std::uint64_t load_u64_le(const std::uint8_t *p)
{
    return static_cast<std::uint64_t>(load_u32_le(p)) | static_cast<std::uint64_t>(load_u32_le(p + 4)) << 32;
}

// Copies the bit pattern without converting the number: 0x3F800000 becomes 1.0.
inline float load_f32_le(const std::uint8_t *p)
{
    return std::bit_cast<float>(load_u32_le(p));
}

inline double load_f64_le(const std::uint8_t *p)
{
    return std::bit_cast<double>(load_u64_le(p));
}

inline void store_u16_le(std::uint8_t *p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Byte i takes bits 8i to 8i + 7, so the lowest goes first.
inline void store_u32_le(std::uint8_t *p, std::uint32_t v)
{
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

} // namespace lemi::tools
