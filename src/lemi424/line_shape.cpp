#include "lemi424/line_shape.h"

#if LEMI_SIMD_BUILT >= 1

#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>

namespace lemi {

namespace {

// A sign, eight digits and a point.
constexpr std::size_t longest_field = 1 + shaped_digit_limit + 1;

std::uint64_t low_bits(std::size_t count) { return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1; }

// Bytes 0 to count - 1.
ByteMask first_bytes(std::size_t count) { return {{low_bits(count), low_bits(count > 64 ? count - 64 : 0)}}; }

// The mask's bits from byte at on, as bits 0, 1, ... of one word; past the window, beyond's.
std::uint64_t bits_from(const ByteMask &mask, std::size_t at, std::uint64_t beyond)
{
    const std::size_t word = at / 64;
    const std::size_t shift = at % 64;
    const std::uint64_t next = word == 0 ? mask.words[1] : beyond;
    return shift == 0 ? mask.words[word] : (mask.words[word] >> shift) | (next << (64 - shift));
}

// The first byte at or after from whose bit is set; shape_window when none.
std::size_t first_set(const ByteMask &mask, std::size_t from)
{
    for (std::size_t word = from / 64; word < 2; ++word) {
        const std::uint64_t bits = mask.words[word] & (word == from / 64 ? ~low_bits(from % 64) : ~std::uint64_t{0});
        if (bits != 0)
            return 64 * word + static_cast<std::size_t>(std::countr_zero(bits));
    }
    return shape_window;
}

void set(ByteMask &mask, std::size_t byte) { mask.words[byte / 64] |= std::uint64_t{1} << (byte % 64); }

// The field of size bytes at begin: an optional sign, then a body of digits and at most one
// point (none in an integer field) holding 1 to shaped_digit_limit digits. Word-wide masks of
// the field's bytes: the learning runs wherever shapes change.
bool learn_field(const ByteClasses &c, const ByteMask &separator, std::size_t begin, std::size_t size, bool integer,
                 FieldShape &f)
{
    const std::uint64_t sign = bits_from(c.sign, begin, 0) & 1;
    const std::uint64_t body = low_bits(size) & ~sign;
    const std::uint64_t points = bits_from(c.point, begin, 0) & body;
    const std::uint64_t digits = bits_from(c.digit, begin, 0) & body;
    const std::size_t digit_count = size - sign - (points != 0 ? 1 : 0);
    if ((digits | points) != body || (points & (points - 1)) != 0 || (integer && points != 0) || digit_count < 1 ||
        digit_count > shaped_digit_limit)
        return false;
    f.body = static_cast<std::uint8_t>(begin + sign);
    f.length = static_cast<std::uint8_t>(size - sign);
    f.point = static_cast<std::uint8_t>(points != 0 ? std::countr_zero(points) - sign : f.length);
    f.digits = static_cast<std::uint8_t>(digit_count);
    f.decimals = static_cast<std::uint8_t>(points != 0 ? f.length - f.point - 1 : 0);
    f.flexible = static_cast<std::uint8_t>(f.point >= 2 ? f.point - 1 : 0);
    // A separator before the field is its sign slot when a sign there would start this field
    // rather than end the one before.
    if (sign != 0)
        f.sign_slot = static_cast<std::uint8_t>(begin);
    else if (begin >= 1 && (begin == 1 || is_set(separator, begin - 2)))
        f.sign_slot = static_cast<std::uint8_t>(begin - 1);
    else
        f.sign_slot = f.body;
    return true;
}

} // namespace

// Fields are runs of bytes that are no separator, as FieldScanner finds them; the line's bytes
// past its end are not the line's and count as separators, as does its end past the window.
bool learn_line_shape(const ByteClasses &c, std::size_t length, LineShape &learnt)
{
    const std::uint64_t past_window = length <= shape_window ? ~std::uint64_t{0} : 0;
    const ByteMask line_bytes = first_bytes(length);
    ByteMask separator;
    ByteMask field_bytes;
    for (std::size_t w = 0; w < 2; ++w) {
        separator.words[w] = (c.separator_or_sign.words[w] & ~c.sign.words[w]) | ~line_bytes.words[w];
        field_bytes.words[w] = ~separator.words[w];
    }
    LineShape shape;
    std::int32_t fields = 0;
    std::size_t after = 0; // the byte after the last field
    for (; fields < static_cast<std::int32_t>(shaped_fields); ++fields) {
        const std::size_t begin = first_set(field_bytes, after);
        if (begin == shape_window && length > shape_window)
            return false; // further fields may lie past the window
        if (begin == shape_window)
            break;
        const std::uint64_t ends = bits_from(separator, begin, past_window);
        const std::size_t size = ends == 0 ? 64 : static_cast<std::size_t>(std::countr_zero(ends));
        if (size > longest_field || !learn_field(c, separator, begin, size, fields < static_cast<std::int32_t>(shaped_integers),
                                                 shape.field[static_cast<std::size_t>(fields)]))
            return false;
        after = begin + size;
    }
    if (fields == 0)
        return false;
    // After the 16th field the line goes on with a separator, which is compared; otherwise the
    // line ends with its fields, or with separators after them.
    shape.longer_lines_match = fields == static_cast<std::int32_t>(shaped_fields) && after < length;
    shape.compared = shape.longer_lines_match ? after + 1 : length;
    if (shape.compared > shape_window)
        return false;
    shape.fields = fields;
    shape.in_comparison = first_bytes(shape.compared);
    ByteMask slots;
    for (std::int32_t k = 0; k < fields; ++k) {
        const FieldShape &f = shape.field[static_cast<std::size_t>(k)];
        if (f.sign_slot != f.body)
            set(slots, f.sign_slot);
        for (std::size_t at = f.body; at < f.body + f.flexible; ++at)
            set(shape.flexible, at);
    }
    for (std::size_t w = 0; w < 2; ++w) {
        const std::uint64_t fixed = shape.in_comparison.words[w] & ~shape.flexible.words[w];
        shape.digit.words[w] = c.digit.words[w] & fixed;
        shape.point.words[w] = c.point.words[w] & fixed;
        shape.separator_or_sign.words[w] = (c.separator_or_sign.words[w] & fixed) | slots.words[w];
        shape.sign_places.words[w] = slots.words[w] | shape.flexible.words[w];
    }
    shape.after_sign_place = WindowBits(shape.sign_places).moved_up().mask();
    learnt = shape;
    return true;
}

constexpr std::array<std::uint8_t, 64> classes_below_64()
{
    std::array<std::uint8_t, 64> classes{};
    classes.fill(byte_class::other);
    for (const char c : {' ', '\t', ','})
        classes[static_cast<std::size_t>(c)] = byte_class::separator;
    for (const char c : {'+', '-'})
        classes[static_cast<std::size_t>(c)] = byte_class::sign;
    classes['.'] = byte_class::point;
    for (char c = '0'; c <= '9'; ++c)
        classes[static_cast<std::size_t>(c)] = byte_class::digit;
    return classes;
}

const std::array<std::uint8_t, 64> low_byte_classes = classes_below_64();

constexpr std::array<std::uint8_t, 64> needed_after_classes()
{
    std::array<std::uint8_t, 64> needed{};
    needed[byte_class::sign] = byte_class::digit | byte_class::point;
    needed[byte_class::digit] = byte_class::digit;
    return needed;
}

const std::array<std::uint8_t, 64> classes_needed_after = needed_after_classes();

std::array<std::uint8_t, shape_window> refused_classes(const LineShape &shape)
{
    constexpr std::uint8_t every_class = 31;
    std::array<std::uint8_t, shape_window> refused{};
    for (std::size_t at = 0; at < shape.compared; ++at) {
        const std::uint8_t sign = is_set(shape.sign_places, at) ? byte_class::sign : 0;
        std::uint8_t allowed = byte_class::other;
        if (is_set(shape.flexible, at))
            allowed = byte_class::digit | byte_class::separator | sign;
        else if (is_set(shape.digit, at))
            allowed = byte_class::digit;
        else if (is_set(shape.point, at))
            allowed = byte_class::point;
        else if (is_set(shape.separator_or_sign, at))
            allowed = byte_class::separator | sign;
        refused[at] = every_class & ~allowed;
    }
    return refused;
}

std::array<std::uint8_t, shape_window> classes_heeded_before(const LineShape &shape)
{
    std::array<std::uint8_t, shape_window> heeded{};
    for (std::size_t at = 1; at < shape.compared; ++at) {
        if (is_set(shape.after_sign_place, at))
            heeded[at] |= byte_class::sign;
        if (is_set(shape.flexible, at) && is_set(shape.flexible, at - 1))
            heeded[at] |= byte_class::digit;
    }
    return heeded;
}

bool store_shaped_values(const ShapedValues &read, std::int32_t fields, Lemi424Values &values)
{
    static_assert(offsetof(Lemi424Values, second) == offsetof(Lemi424Values, year) + 5 * sizeof(std::int16_t));
    static_assert(offsetof(Lemi424Values, field16) == offsetof(Lemi424Values, bx) + 9 * sizeof(float));
    const auto count = static_cast<std::size_t>(fields);
    const std::size_t integer_count = count < shaped_integers ? count : shaped_integers;
    std::array<std::int16_t, shaped_integers> integers;
    bool in_range = true;
    for (std::size_t k = 0; k < shaped_integers; ++k) {
        const std::int32_t value = read.integers[k];
        in_range &= k >= integer_count || (value >= std::numeric_limits<std::int16_t>::min() &&
                                           value <= std::numeric_limits<std::int16_t>::max());
        integers[k] = static_cast<std::int16_t>(value);
    }
    if (!in_range)
        return false;
    std::memcpy(&values.year, integers.data(), integer_count * sizeof(std::int16_t));
    std::memcpy(&values.bx, read.reals.data(), (count - integer_count) * sizeof(float));
    return true;
}

} // namespace lemi

#endif
