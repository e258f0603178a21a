#include "lemi424/line_shape.h"

#include <limits>

#include "lemi424/fields.h"

namespace lemi {

namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_sign(char c) { return c == '-' || c == '+'; }

void set(ByteMask &mask, std::size_t byte) { mask.words[byte / 64] |= std::uint64_t{1} << (byte % 64); }

// The body of the field [begin, end) after its optional sign; false when it is no plain decimal
// of at most shaped_digit_limit digits, or an integer field with a point.
bool learn_field(std::string_view line, std::size_t begin, std::size_t end, bool integer, FieldShape &f)
{
    const bool signed_field = is_sign(line[begin]);
    const std::size_t body = begin + (signed_field ? 1 : 0);
    f.body = static_cast<std::uint8_t>(body);
    f.length = static_cast<std::uint8_t>(end - body);
    f.point = f.length;
    for (std::size_t at = body; at < end; ++at) {
        if (line[at] == '.' && f.point == f.length && !integer)
            f.point = static_cast<std::uint8_t>(at - body);
        else if (!is_digit(line[at]))
            return false;
    }
    f.digits = static_cast<std::uint8_t>(f.length - (f.point < f.length ? 1 : 0));
    f.decimals = static_cast<std::uint8_t>(f.point < f.length ? f.length - f.point - 1 : 0);
    // A separator before the field is its sign slot when a sign there would start this field
    // rather than end the one before.
    if (signed_field)
        f.sign_slot = static_cast<std::uint8_t>(begin);
    else if (begin >= 1 && (begin == 1 || is_field_separator(line[begin - 2])))
        f.sign_slot = static_cast<std::uint8_t>(begin - 1);
    else
        f.sign_slot = static_cast<std::uint8_t>(body);
    return f.digits >= 1 && f.digits <= shaped_digit_limit;
}

void learn_classes(std::string_view line, LineShape &shape)
{
    for (std::size_t at = 0; at < shape.compared; ++at) {
        const char c = line[at];
        set(shape.in_comparison, at);
        if (is_digit(c))
            set(shape.digit, at);
        else if (c == '.')
            set(shape.point, at);
        else if (is_field_separator(c) || is_sign(c))
            set(shape.separator_or_sign, at);
    }
    for (std::int32_t k = 0; k < shape.fields; ++k) {
        const FieldShape &f = shape.field[static_cast<std::size_t>(k)];
        if (f.sign_slot != f.body) {
            set(shape.sign_slots, f.sign_slot);
            set(shape.separator_or_sign, f.sign_slot);
        }
    }
}

} // namespace

bool learn_line_shape(std::string_view line, LineShape &shape)
{
    shape = LineShape{};
    FieldScanner scanner(line);
    std::int32_t fields = 0;
    for (; fields < static_cast<std::int32_t>(shaped_fields) && scanner.reach_field(); ++fields) {
        const auto begin = static_cast<std::size_t>(scanner.here() - line.data());
        const std::size_t end = begin + scanner.take_field().size();
        if (end > shape_window ||
            !learn_field(line, begin, end, fields < static_cast<std::int32_t>(shaped_integers),
                         shape.field[static_cast<std::size_t>(fields)]))
            return false;
    }
    if (fields == 0)
        return false;
    // After the 16th field the line goes on with a separator, which is compared; otherwise the
    // line ends with its fields, or with separators after them.
    const auto after_fields = static_cast<std::size_t>(scanner.here() - line.data());
    shape.longer_lines_match = fields == static_cast<std::int32_t>(shaped_fields) && after_fields < line.size();
    const std::size_t compared = shape.longer_lines_match ? after_fields + 1 : line.size();
    if (compared > shape_window)
        return false;
    shape.fields = fields;
    shape.compared = compared;
    learn_classes(line, shape);
    return true;
}

bool store_shaped_values(const ShapedValues &read, std::int32_t fields, Lemi424Values &values)
{
    std::int16_t *const integers[shaped_integers] = {&values.year, &values.month,  &values.day,
                                                     &values.hour, &values.minute, &values.second};
    float *const reals[shaped_fields - shaped_integers] = {&values.bx, &values.by, &values.bz, &values.field10,
                                                           &values.field11, &values.e1, &values.e2, &values.e3,
                                                           &values.e4, &values.field16};
    const auto count = static_cast<std::size_t>(fields);
    const std::size_t integer_count = count < shaped_integers ? count : shaped_integers;
    for (std::size_t k = 0; k < integer_count; ++k)
        if (read.integers[k] < std::numeric_limits<std::int16_t>::min() ||
            read.integers[k] > std::numeric_limits<std::int16_t>::max())
            return false;
    for (std::size_t k = 0; k < integer_count; ++k)
        *integers[k] = static_cast<std::int16_t>(read.integers[k]);
    for (std::size_t k = shaped_integers; k < count; ++k)
        *reals[k - shaped_integers] = read.reals[k - shaped_integers];
    return true;
}

} // namespace lemi
