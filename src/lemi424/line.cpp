#include "lemi424/line.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "lemi424/fields.h"
#include "lemi424/numbers.h"

namespace lemi {

namespace {

// Below 10^15 the digits are exact in a double; with at most 8 decimals the double
// quotient digits / 10^decimals, itself correctly rounded, lies closer to the exact value
// than any float rounding boundary that the exact value is not on, so narrowing it to
// float gives exactly the correctly rounded float (what from_chars gives). Any other number
// goes the general way, which rounds it correctly too: both ways give the same value.
constexpr std::size_t fast_digit_limit = 15;
constexpr std::size_t fast_decimal_limit = 8;
constexpr double powers_of_ten[fast_decimal_limit + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// The digits before and after the point are each gathered in a 32-bit word, which 32-bit code
// adds and multiplies in single instructions: up to nine of them, which fit an int32.
constexpr std::size_t word_digit_limit = 9;
static_assert(fast_decimal_limit <= word_digit_limit);

// A number in the form the logger writes, [sign] digits [. digits], read in the same pass
// that finds the end of its field.
struct PlainDecimal {
    bool negative = false;
    bool has_point = false;
    std::uint32_t whole = 0;    // the digits before the point, when word_digit_limit at most
    std::uint32_t fraction = 0; // the digits after it, likewise
    std::size_t whole_digits = 0;
    std::size_t decimals = 0; // digits after the point
};

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Walks the digits from p on, gathering them in a 32-bit word: their value when there are
// word_digit_limit at most; more only wrap the unsigned word around, which then goes unused.
inline const char *gather_digits(const char *p, const char *end, std::uint32_t &value)
{
    std::uint32_t gathered = 0;
    for (; p != end && is_digit(*p); ++p)
        gathered = 10 * gathered + static_cast<std::uint32_t>(*p - '0');
    value = gathered;
    return p;
}

// The field at p as a plain decimal; an error when the field is anything else. Inline: it runs
// for nearly every field of every line.
inline ParseResult scan_plain_decimal(const char *p, const char *end, PlainDecimal &d)
{
    const char *const begin = p;
    if (p != end && (*p == '-' || *p == '+'))
        d.negative = *p++ == '-';
    const char *const whole = p;
    p = gather_digits(p, end, d.whole);
    d.whole_digits = static_cast<std::size_t>(p - whole);
    if (p != end && *p == '.') {
        const char *const fraction = ++p;
        p = gather_digits(p, end, d.fraction);
        d.has_point = true;
        d.decimals = static_cast<std::size_t>(p - fraction);
    }
    if (d.whole_digits + d.decimals == 0 || (p != end && !is_field_separator(*p)))
        return {begin, std::errc::invalid_argument};
    return {p, std::errc{}};
}

bool converts_fast(const PlainDecimal &d)
{
    return d.whole_digits <= word_digit_limit && d.decimals <= fast_decimal_limit &&
           d.whole_digits + d.decimals <= fast_digit_limit;
}

// The digits, the point left out, over 10^decimals; the dividend is exact, every step of it
// being an integer below 10^15.
float plain_to_float(const PlainDecimal &d)
{
    const double scale = powers_of_ten[d.decimals];
    const double digits = static_cast<std::int32_t>(d.whole) * scale + static_cast<std::int32_t>(d.fraction);
    const double magnitude = digits / scale;
    return static_cast<float>(d.negative ? -magnitude : magnitude);
}

// Takes the fields of one line in order into values; the first field that is missing or does
// not convert ends the walk. A missing field is no failure: the line has ended early.
class LineReader {
  public:
    explicit LineReader(std::string_view line) : fields_(line) {}

    // False when the walk is over.
    bool take(float &value);
    bool take(std::int16_t &value);
    bool take(double &value) { return reach_field() && converted(parse_number(fields_.take_field(), value)); }
    bool take(char &value)
    {
        if (!reach_field())
            return false;
        value = fields_.take_field().front(); // a field is never empty
        return true;
    }

    ParseResult result() const { return failure_.ok() ? ParseResult{fields_.here(), std::errc{}} : failure_; }
    std::int32_t fields_reached() const { return fields_reached_; }

  private:
    bool converted(ParseResult result)
    {
        if (!result.ok())
            failure_ = result;
        return result.ok();
    }

    bool reach_field()
    {
        const bool reached = fields_.reach_field();
        fields_reached_ += reached ? 1 : 0;
        return reached;
    }

    FieldScanner fields_;
    ParseResult failure_;
    std::int32_t fields_reached_ = 0;
};

bool LineReader::take(float &value)
{
    if (!reach_field())
        return false;
    PlainDecimal d;
    const ParseResult plain = scan_plain_decimal(fields_.here(), fields_.line_end(), d);
    if (plain.ok() && converts_fast(d)) {
        value = plain_to_float(d);
        fields_.move_to(plain.end);
        return true;
    }
    // Any other form (an exponent, more digits or decimals, no number at all) is read again
    // from the field's start by the general conversion.
    return converted(parse_number(fields_.take_field(), value));
}

bool LineReader::take(std::int16_t &value)
{
    if (!reach_field())
        return false;
    PlainDecimal d;
    const ParseResult plain = scan_plain_decimal(fields_.here(), fields_.line_end(), d);
    // Up to nine digits fit an int32 before the range check.
    if (plain.ok() && !d.has_point && d.whole_digits <= word_digit_limit) {
        const std::int32_t v = d.negative ? -static_cast<std::int32_t>(d.whole) : static_cast<std::int32_t>(d.whole);
        if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
            return converted({fields_.here(), std::errc::result_out_of_range});
        value = static_cast<std::int16_t>(v);
        fields_.move_to(plain.end);
        return true;
    }
    return converted(parse_number(fields_.take_field(), value));
}

// The six integers, then the ten reals, each kind in one loop: the conversion of a field is
// then one body inlined in each loop rather than a call per field, whose entry and exit cost
// 32-bit code as much as a short field's digits.
bool take_line_values(LineReader &reader, Lemi424Values &v)
{
    for (std::int16_t *field : {&v.year, &v.month, &v.day, &v.hour, &v.minute, &v.second})
        if (!reader.take(*field))
            return false;
    for (float *field : {&v.bx, &v.by, &v.bz, &v.field10, &v.field11, &v.e1, &v.e2, &v.e3, &v.e4, &v.field16})
        if (!reader.take(*field))
            return false;
    return true;
}

bool take_position_values(LineReader &reader, Lemi424Position &p)
{
    return reader.take(p.elevation) && reader.take(p.latitude) && reader.take(p.lat_hemisphere) &&
           reader.take(p.longitude) && reader.take(p.lon_hemisphere) && reader.take(p.status) &&
           reader.take(p.field23) && reader.take(p.field24);
}

} // namespace

// A plain walk: the library's find_first_not_of asks memchr about every character, a call
// into the C runtime per line.
bool has_used_part(std::string_view line)
{
    for (const char c : line)
        if (c != ' ' && c != '\t' && c != '\r')
            return true;
    return false;
}

// Converted into copies, so that a line that fails leaves the values of the last good line,
// whose time is the time of the last sample.
ParseResult read_lemi424_values(std::string_view line, Lemi424Values &values)
{
    std::int32_t fields_read = 0;
    return read_lemi424_values(line, values, fields_read);
}

ParseResult read_lemi424_values(std::string_view line, Lemi424Values &values, std::int32_t &fields_read)
{
    LineReader reader(line);
    Lemi424Values read = values;
    take_line_values(reader, read);
    fields_read = reader.fields_reached();
    const ParseResult result = reader.result();
    if (result.ok())
        values = read;
    return result;
}

ParseResult read_lemi424_values(std::string_view line, Lemi424Values &values, Lemi424Position &position)
{
    LineReader reader(line);
    Lemi424Values read = values;
    Lemi424Position read_position = position;
    if (take_line_values(reader, read))
        take_position_values(reader, read_position);
    const ParseResult result = reader.result();
    if (result.ok()) {
        values = read;
        position = read_position;
    }
    return result;
}

} // namespace lemi
