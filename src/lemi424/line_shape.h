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
    ByteMask digit, point, separator_or_sign, sign, minus;
};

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

inline std::uint64_t bits_after(const ByteMask &mask, std::size_t word)
{
    return word == 0 ? mask.words[0] << 1 : (mask.words[1] << 1) | (mask.words[0] >> 63);
}

// Whether a line of the given length and classes of its window's bytes has the shape: outside
// the flexible bytes, every byte of its class; a sign only in a sign place and followed by a
// digit or the point; in a flexible byte a digit, a separator or a sign, no digit followed by anything else.
inline bool has_shape(const ByteClasses &c, std::size_t length, const LineShape &s)
{
    if (s.compared == 0 || length < s.compared || (length != s.compared && !s.longer_lines_match))
        return false;
    std::uint64_t differences = 0;
    for (std::size_t w = 0; w < 2; ++w) {
        const std::uint64_t flexible = s.flexible.words[w];
        const std::uint64_t digit = c.digit.words[w];
        differences |=
            ((((digit ^ s.digit.words[w]) | (c.separator_or_sign.words[w] ^ s.separator_or_sign.words[w])) & ~flexible) |
             (c.point.words[w] ^ s.point.words[w]) | (c.sign.words[w] & ~s.sign_places.words[w]) |
             (bits_after(c.sign, w) & s.after_sign_place.words[w] & ~(digit | c.point.words[w])) |
             (flexible & ~(digit | c.separator_or_sign.words[w])) |
             (bits_after(ByteMask{{c.digit.words[0] & s.flexible.words[0], c.digit.words[1] & s.flexible.words[1]}}, w) &
              flexible & ~digit)) &
            s.in_comparison.words[w];
    }
    return differences == 0;
}

inline bool is_set(const ByteMask &mask, std::size_t byte) { return (mask.words[byte / 64] >> (byte % 64)) & 1; }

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
