// The shape of a LEMI-424 line's head: where its first 16 fields lie and which of its bytes are
// digits, points, separators and signs. A logger writes the lines of a file in one shape, the
// same widths at the same places, so that a line of the shape of one read before can be read
// from known places: its classes of bytes are compared with the shape's in a few vector
// operations, and every number is taken from where the shape says it lies.
//
// A logger writes its numbers right-aligned in columns: a value that changes sign or loses a
// leading digit keeps the line's shape. The byte before a field that follows two separators is
// its sign slot, which holds a separator or the sign; a field's leading digits but the last
// before its point are flexible, each holding a digit or, before its first digit, a separator
// or the sign. A separator there counts as the digit 0, which changes no value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/simd_level.h"

// Only builds with vector paths read lines by their shapes.
#if LEMI_SIMD_BUILT >= 1

#include <emmintrin.h>

#include "input/buffered_input.h"
#include "lemi424/line.h"

namespace lemi {

// The bytes of a line's head that a shape describes, two 64-bit masks: BufferedInput lets
// vector code read them, and sixteen bytes from the last of them on.
constexpr std::size_t shape_window = 128;
constexpr std::size_t field_load = 16;
static_assert(shape_window + field_load <= BufferedInput::line_window);

// One bit per byte of the window: bit k of word k / 64 for byte k.
struct ByteMask {
    std::array<std::uint64_t, 2> words{};
};

// The classes of a line's bytes that decide its shape. A sign is '+' or '-', a separator a
// blank, a tab or a comma.
struct ByteClasses {
    ByteMask digit, point, separator_or_sign, sign;
};

// A mask from its four 32-bit quarters, the lowest first, stored at once: a load of the mask is
// then served by one store, where one of two halves stored apart waits for both.
inline void store_mask(ByteMask &mask, std::uint32_t q0, std::uint32_t q1, std::uint32_t q2, std::uint32_t q3)
{
    _mm_storeu_si128(reinterpret_cast<__m128i *>(mask.words.data()),
                     _mm_setr_epi32(static_cast<int>(q0), static_cast<int>(q1), static_cast<int>(q2), static_cast<int>(q3)));
}

// The same from its two 64-bit words, which 64-bit code moves into a register whole.
inline void store_mask(ByteMask &mask, std::uint64_t low, std::uint64_t high)
{
#ifdef __x86_64__
    _mm_storeu_si128(reinterpret_cast<__m128i *>(mask.words.data()),
                     _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low)));
#else
    store_mask(mask, static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
               static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(high >> 32));
#endif
}

// A field of the shape: an optional sign, then its body of 1 to 8 digits with at most one point.
struct FieldShape {
    std::uint8_t body = 0;      // offset of the body's first byte in the line
    std::uint8_t length = 0;    // bytes of the body
    std::uint8_t point = 0;     // offset of the point in the body; length when there is none
    std::uint8_t digits = 0;    // length less the point
    std::uint8_t decimals = 0;  // digits after the point
    std::uint8_t flexible = 0;  // leading digits of the body that are flexible
    std::uint8_t sign_slot = 0; // offset of the sign slot in the line, or of the body when none
};

constexpr std::size_t shaped_fields = lemi424_value_fields;
constexpr std::size_t shaped_integers = 6;
constexpr std::size_t shaped_digit_limit = 8;

struct LineShape {
    std::size_t compared = 0;        // bytes of a line compared; 0 for no shape
    bool longer_lines_match = false; // the 16 fields end before the line does
    std::int32_t fields = 0;         // 1 to 16: fields the line gives
    ByteMask in_comparison;          // bytes 0 to compared - 1
    // The bytes of each class outside the flexible bytes, sign slots among the separators.
    ByteMask digit, point, separator_or_sign;
    ByteMask flexible;
    ByteMask sign_places;      // sign slots and flexible bytes
    ByteMask after_sign_place; // the bytes after them: a sign must be followed by a digit or the point
    std::array<FieldShape, shaped_fields> field{};
};

// The shape of a line of length bytes from the classes of its window's bytes, as
// read_lemi424_values reads the line; false, shape unchanged, when it has none: a field of the
// first 16 is not [sign] digits [. digits] with 1 to 8 digits (an integer field: without a
// point), or the fields, with the separator after the 16th, do not lie within the window.
bool learn_line_shape(const ByteClasses &classes, std::size_t length, LineShape &shape);

inline bool is_set(const ByteMask &mask, std::size_t byte) { return (mask.words[byte / 64] >> (byte % 64)) & 1; }

// Whether a line of length bytes may have the shape at all.
inline bool length_fits(const LineShape &s, std::size_t length)
{
    return s.compared != 0 && length >= s.compared && (length == s.compared || s.longer_lines_match);
}

// A byte's class as one bit, for paths that compare a line's bytes with the classes its shape
// allows at each place; every byte has exactly one.
namespace byte_class {
constexpr std::uint8_t digit = 1, point = 2, separator = 4, sign = 8, other = 16;
} // namespace byte_class

// The class of each byte below 64, as the classes above: every byte from 64 up is other.
extern const std::array<std::uint8_t, 64> low_byte_classes;

// Per byte of the window, the classes has_shape refuses there, the flexible bytes' digit
// after a digit and a sign's next byte aside: none past the bytes compared.
std::array<std::uint8_t, shape_window> refused_classes(const LineShape &shape);

// The classes a byte needs, by the classes of the byte before it that its shape heeds there:
// after a sign, a digit or the point; after a flexible digit, a digit; otherwise any.
extern const std::array<std::uint8_t, 64> classes_needed_after;

// Per byte of the window, the classes of the byte before it that decide what it may be: a
// sign before a place after a sign place, a digit before a flexible byte that follows one.
std::array<std::uint8_t, shape_window> classes_heeded_before(const LineShape &shape);

// A window's 128 bits in one SSE2 register, for the comparison every line makes: the 32-bit
// DLL would make each 64-bit word two.
class WindowBits {
  public:
    explicit WindowBits(const ByteMask &m) : bits_(_mm_loadu_si128(reinterpret_cast<const __m128i *>(m.words.data()))) {}
    friend WindowBits operator&(WindowBits a, WindowBits b) { return WindowBits(_mm_and_si128(a.bits_, b.bits_)); }
    friend WindowBits operator|(WindowBits a, WindowBits b) { return WindowBits(_mm_or_si128(a.bits_, b.bits_)); }
    friend WindowBits operator^(WindowBits a, WindowBits b) { return WindowBits(_mm_xor_si128(a.bits_, b.bits_)); }
    // These bits without those of b.
    WindowBits without(WindowBits b) const { return WindowBits(_mm_andnot_si128(b.bits_, bits_)); }
    // Each bit moved to the next byte's place.
    WindowBits moved_up() const
    {
        return WindowBits(_mm_or_si128(_mm_slli_epi64(bits_, 1), _mm_srli_epi64(_mm_slli_si128(bits_, 8), 63)));
    }
    bool none() const { return _mm_movemask_epi8(_mm_cmpeq_epi8(bits_, _mm_setzero_si128())) == 0xFFFF; }
    ByteMask mask() const
    {
        ByteMask m;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(m.words.data()), bits_);
        return m;
    }

  private:
    explicit WindowBits(__m128i bits) : bits_(bits) {}
    __m128i bits_;
};

// The same 128 bits as two 64-bit words in general registers, for a path whose classes come
// from movemasks there: moving them into a vector register costs more than the comparison.
class WordBits {
  public:
    explicit WordBits(const ByteMask &m) : low_(m.words[0]), high_(m.words[1]) {}
    friend WordBits operator&(WordBits a, WordBits b) { return {a.low_ & b.low_, a.high_ & b.high_}; }
    friend WordBits operator|(WordBits a, WordBits b) { return {a.low_ | b.low_, a.high_ | b.high_}; }
    friend WordBits operator^(WordBits a, WordBits b) { return {a.low_ ^ b.low_, a.high_ ^ b.high_}; }
    WordBits without(WordBits b) const { return {low_ & ~b.low_, high_ & ~b.high_}; }
    WordBits moved_up() const { return {low_ << 1, (high_ << 1) | (low_ >> 63)}; }
    bool none() const { return (low_ | high_) == 0; }

  private:
    WordBits(std::uint64_t low, std::uint64_t high) : low_(low), high_(high) {}
    std::uint64_t low_, high_;
};

// The comparison of has_shape, its length checked before, on the window's bits held as Bits.
template <class Bits> bool classes_match(const ByteClasses &c, const LineShape &s)
{
    const Bits digit(c.digit), point(c.point), separator(c.separator_or_sign), sign(c.sign);
    const Bits flexible(s.flexible);
    const Bits differences =
        ((digit ^ Bits(s.digit)) | (separator ^ Bits(s.separator_or_sign))).without(flexible) |
        (point ^ Bits(s.point)) | sign.without(Bits(s.sign_places)) |
        (sign.moved_up() & Bits(s.after_sign_place)).without(digit | point) | flexible.without(digit | separator) |
        ((digit & flexible).moved_up() & flexible).without(digit);
    return (differences & Bits(s.in_comparison)).none();
}

// Whether a line of the given length and classes of its window's bytes has the shape: outside
// the flexible bytes, every byte of its class; a sign only in a sign place and followed by a
// digit or the point; in a flexible byte a digit, a separator or a sign, no digit followed by
// anything else.
inline bool has_shape(const ByteClasses &c, std::size_t length, const LineShape &s)
{
    return length_fits(s, length) && classes_match<WindowBits>(c, s);
}

// The values of a line of the shape, each field converted as the exact scanner converts it:
// the integers with their sign, the reals as the digits over a signed power of ten.
struct ShapedValues {
    std::array<std::int32_t, shaped_integers> integers;
    std::array<float, shaped_fields - shaped_integers> reals;
};

// Stores the shape's fields of the line into values, the others left as they were; false,
// nothing stored, when an integer lies beyond int16 (the exact scanner tells that damage).
bool store_shaped_values(const ShapedValues &read, std::int32_t fields, Lemi424Values &values);

} // namespace lemi

#endif
