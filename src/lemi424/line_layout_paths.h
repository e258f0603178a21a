// The vector paths that read a line of a kept shape, each compiled for its own instructions
// and called only where the processor has them. Each prepares its own tables from a shape once,
// when the shape is learnt, and reads the lines of that shape with them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/simd_level.h"

#if LEMI_SIMD_BUILT >= 1

#include "lemi424/line.h"
#include "lemi424/line_shape.h"

namespace lemi {

// Each path takes a field's digits, its flexible ones among them, from the bytes at its sign
// slot (or body), and tells its sign from a minus there or in a flexible byte. A flexible byte
// that holds no digit is taken as the digit 0.

// SSE2: per field, the masks that take its body's digits before the point and, from the body
// moved by one byte, those after it, which then lie from the body's start on; the shift that
// moves them to the end of eight bytes; the bytes from its slot on a minus makes it negative
// in.
struct Sse2Tables {
    std::array<std::array<std::uint8_t, 16>, shaped_fields> before_point;
    std::array<std::array<std::uint8_t, 16>, shaped_fields> after_point;
    std::array<std::int32_t, shaped_fields> align_shift; // in bits
    std::array<std::uint32_t, shaped_fields> sign_bytes;
};

// AVX2: per field, the shuffle that takes its digits from the sixteen bytes at its slot to the
// end of eight bytes, and its slot's byte to the ninth; two fields a register.
struct Avx2Tables {
    // Fields 4g + j and 4g + j + 2 (j = 0, 1) in pair 2g + j, one in each half of a register.
    std::array<std::array<std::uint8_t, 32>, shaped_fields / 2> pair_order;
};

// AVX-512: one permute of the window's 128 bytes that puts each field's digits at the end of its
// eight bytes, which bytes of that hold digits, and one that takes each field's sign slot.
struct Avx512Tables {
    // refused_classes and classes_heeded_before of the shape, a class bit per byte.
    std::array<std::uint8_t, shape_window> refused_classes;
    std::array<std::uint8_t, shape_window> heeded_before;
    std::array<std::uint8_t, 2 * 64> digit_order;
    std::array<std::uint64_t, 2> digit_bytes;
    std::array<std::uint8_t, 64> slot_order;
};

struct LayoutTables {
    alignas(64) std::array<double, shaped_fields> divisors; // 10^decimals of each field
    Sse2Tables sse2;
    Avx2Tables avx2;
    Avx512Tables avx512;
};

struct LayoutPath {
    // The classes of the window's bytes; those past the line's end are whatever lies there.
    void (*classify)(const char *line, ByteClasses &classes);
    void (*prepare)(const LineShape &shape, LayoutTables &tables);
    // The values of a line of the shape, whose classes these are, stored into values as the
    // exact scanner stores them; false, nothing stored, when an integer lies beyond int16.
    bool (*convert)(const LineShape &shape, const LayoutTables &tables, const char *line, const ByteClasses &classes,
                    Lemi424Values &values);
    // The values of a line of length bytes stored into values as convert stores them, when
    // the line has the shape (has_shape); false, nothing stored, when it has not, or when an
    // integer lies beyond int16.
    bool (*read_kept)(const LineShape &shape, const LayoutTables &tables, const char *line, std::size_t length,
                      Lemi424Values &values);
};

// The path of the widest level the build holds up to level; null for scalar.
const LayoutPath *layout_path(SimdLevel level);

// The divisors of the shape's fields and the path's own tables.
void prepare_layout_tables(const LayoutPath &path, const LineShape &shape, LayoutTables &tables);

extern const LayoutPath sse2_layout_path;
extern const LayoutPath avx2_layout_path;
extern const LayoutPath avx512_layout_path;

} // namespace lemi

#endif
