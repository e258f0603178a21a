#include "reader/lemi424_format.h"

#include <cstddef>
#include <cstdint>
#include <limits>

#include "identification/free_format.h"
#include "identification/text.h"

namespace lemi {

namespace {

// Walks the fields of one line; the first field that is missing or does not convert ends
// the walk and decides the outcome.
struct FIELD_CURSOR {
    std::string_view line;
    std::size_t position = 0;
    LEMI424_OUTCOME outcome = LEMI424_OUTCOME::complete;
};

// A number in the form the logger writes, [sign] digits [. digits], read in the same pass
// that finds the end of its field.
struct PLAIN_DECIMAL {
    bool negative = false;
    bool has_point = false;
    std::uint64_t digits = 0;     // every digit written, the point left out
    std::size_t digit_count = 0;
    std::size_t decimals = 0;     // digits after the point
};

// Below 10^15 the digits are exact in a double; with at most 8 decimals the double
// quotient digits / 10^decimals, itself correctly rounded, lies closer to the exact value
// than any float rounding boundary that the exact value is not on, so narrowing it to
// float gives exactly the correctly rounded float (what from_chars gives).
constexpr std::size_t fast_digit_limit = 15;
constexpr std::size_t fast_decimal_limit = 8;
constexpr double powers_of_ten[fast_decimal_limit + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// Integer fields of up to 9 digits fit an int32 before the range check.
constexpr std::size_t fast_integer_digit_limit = 9;

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits from p on; the first fast_digit_limit of them are accumulated, all are counted.
inline const char *scan_digits(const char *p, const char *end, std::uint64_t &digits, std::size_t &count)
{
    std::uint64_t value = digits;
    std::size_t n = count;
    for (; p != end && is_digit(*p); ++p, ++n)
        if (n < fast_digit_limit)
            value = 10 * value + static_cast<std::uint64_t>(*p - '0');
    digits = value;
    count = n;
    return p;
}

// True when the whole field at `at` is a plain decimal; `at` then stands after it. Inline:
// it runs for nearly every field of every line.
inline bool scan_plain_decimal(std::string_view line, std::size_t &at, PLAIN_DECIMAL &d)
{
    const char *const end = line.data() + line.size();
    const char *p = line.data() + at;
    if (p != end && (*p == '-' || *p == '+'))
        d.negative = *p++ == '-';
    std::uint64_t digits = 0;
    std::size_t count = 0;
    p = scan_digits(p, end, digits, count);
    if (p != end && *p == '.') {
        const std::size_t whole_digits = count;
        p = scan_digits(p + 1, end, digits, count);
        d.has_point = true;
        d.decimals = count - whole_digits;
    }
    d.digits = digits;
    d.digit_count = count;
    if (count == 0 || (p != end && !is_field_separator(*p)))
        return false;
    at = static_cast<std::size_t>(p - line.data());
    return true;
}

float plain_to_float(const PLAIN_DECIMAL &d)
{
    const double magnitude = static_cast<double>(d.digits) / powers_of_ten[d.decimals];
    return static_cast<float>(d.negative ? -magnitude : magnitude);
}

// Moves to the start of the next field; false, the line having ended early, when none is left.
bool reach_field(FIELD_CURSOR &cursor)
{
    const std::string_view line = cursor.line;
    std::size_t at = cursor.position;
    while (at < line.size() && is_field_separator(line[at]))
        ++at;
    cursor.position = at;
    if (at < line.size())
        return true;
    cursor.outcome = LEMI424_OUTCOME::ended_early;
    return false;
}

std::string_view field_at(FIELD_CURSOR &cursor)
{
    const std::size_t begin = cursor.position;
    std::size_t end = begin;
    while (end < cursor.line.size() && !is_field_separator(cursor.line[end]))
        ++end;
    cursor.position = end;
    return cursor.line.substr(begin, end - begin);
}

bool converted(FIELD_CURSOR &cursor, bool ok)
{
    if (!ok)
        cursor.outcome = LEMI424_OUTCOME::conversion_error;
    return ok;
}

bool convert(std::string_view field, double &value) { return parse_float64(field, value); }

bool convert(std::string_view field, char &value)
{
    value = field.front(); // a field is never empty
    return true;
}

// The fields of the first line only: the general conversion suffices.
template <typename Value> bool take(FIELD_CURSOR &cursor, Value &value)
{
    return reach_field(cursor) && converted(cursor, convert(field_at(cursor), value));
}

bool take(FIELD_CURSOR &cursor, float &value)
{
    if (!reach_field(cursor))
        return false;
    const std::size_t begin = cursor.position;
    PLAIN_DECIMAL d;
    if (scan_plain_decimal(cursor.line, cursor.position, d) && d.digit_count <= fast_digit_limit &&
        d.decimals <= fast_decimal_limit) {
        value = plain_to_float(d);
        return true;
    }
    // Any other form (an exponent, more digits or decimals, no number at all) is read again
    // from the field's start by the general conversion.
    cursor.position = begin;
    return converted(cursor, parse_float32(field_at(cursor), value));
}

bool take(FIELD_CURSOR &cursor, std::int16_t &value)
{
    if (!reach_field(cursor))
        return false;
    const std::size_t begin = cursor.position;
    PLAIN_DECIMAL d;
    if (scan_plain_decimal(cursor.line, cursor.position, d) && !d.has_point &&
        d.digit_count <= fast_integer_digit_limit) {
        const std::int32_t v = d.negative ? -static_cast<std::int32_t>(d.digits) : static_cast<std::int32_t>(d.digits);
        const bool in_range = v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
        if (in_range)
            value = static_cast<std::int16_t>(v);
        return converted(cursor, in_range);
    }
    cursor.position = begin;
    return converted(cursor, parse_int16(field_at(cursor), value));
}

bool take_line_values(FIELD_CURSOR &cursor, LEMI424_LINE &v)
{
    return take(cursor, v.year) && take(cursor, v.month) && take(cursor, v.day) &&
           take(cursor, v.hour) && take(cursor, v.minute) && take(cursor, v.second) &&
           take(cursor, v.bx) && take(cursor, v.by) && take(cursor, v.bz) &&
           take(cursor, v.field10) && take(cursor, v.field11) && take(cursor, v.e1) &&
           take(cursor, v.e2) && take(cursor, v.e3) && take(cursor, v.e4) &&
           take(cursor, v.field16);
}

bool take_position_values(FIELD_CURSOR &cursor, LEMI_POSITION &p)
{
    return take(cursor, p.elevation) && take(cursor, p.latitude) &&
           take(cursor, p.lat_hemisphere) && take(cursor, p.longitude) &&
           take(cursor, p.lon_hemisphere) && take(cursor, p.position_status) &&
           take(cursor, p.aux_code) && take(cursor, p.aux_value);
}

} // namespace

bool has_used_part(std::string_view line)
{
    return line.find_first_not_of(" \t\r") != std::string_view::npos;
}

LEMI424_OUTCOME read_lemi424_values(std::string_view line, LEMI424_LINE &values,
                                    LEMI_POSITION *position)
{
    // Converted into copies, so that a line that fails leaves the values of the last
    // good line, whose time is the time of the last sample.
    FIELD_CURSOR cursor{line};
    LEMI424_LINE line_values = values;
    LEMI_POSITION position_values = position ? *position : LEMI_POSITION{};
    if (take_line_values(cursor, line_values) && position)
        take_position_values(cursor, position_values);
    if (cursor.outcome == LEMI424_OUTCOME::conversion_error)
        return cursor.outcome;
    values = line_values;
    if (position)
        *position = position_values;
    return cursor.outcome;
}

} // namespace lemi
