#include "lemi424/line.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "lemi424/fields.h"
#include "lemi424/numbers.h"

namespace lemi {

namespace {

// A number in the form the logger writes, [sign] digits [. digits], of nine digits at most:
// its digits, the point left out, fit one 32-bit word, which 32-bit code adds and multiplies in
// single instructions. It is read in the same pass that finds the end of its field.
constexpr std::size_t short_digit_limit = 9;

// Below 10^9 the digits are exact in a double; with at most 8 decimals the double quotient
// digits / 10^decimals, itself correctly rounded, lies closer to the exact value than any
// float rounding boundary that the exact value is not on, so narrowing it to float gives
// exactly the correctly rounded float (what from_chars gives). Any other number goes the
// general way, which rounds it correctly too: both ways give the same value.
constexpr std::size_t fast_decimal_limit = 8;
// 10^decimals, negated for a negative number: x / -y is exactly -(x / y), a zero included, so
// the sign costs no branch.
constexpr double signed_powers_of_ten[2][fast_decimal_limit + 1] = {
    {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8}, {-1e0, -1e1, -1e2, -1e3, -1e4, -1e5, -1e6, -1e7, -1e8}};

struct ShortDecimal {
    std::uint32_t digits = 0;   // the point left out
    std::uint32_t decimals = 0; // how many of the digits follow the point
    bool negative = false;
    bool has_point = false;
};

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Walks the digits from p on, adding them to the word. Beyond short_digit_limit digits the
// unsigned word only wraps around, and it then goes unused.
inline const char *gather_digits(const char *p, const char *end, std::uint32_t &value)
{
    std::uint32_t gathered = value;
    for (; p != end && is_digit(*p); ++p)
        gathered = 10 * gathered + static_cast<std::uint32_t>(*p - '0');
    value = gathered;
    return p;
}

// The field at p as a short decimal, and the end of the field; null when the field is
// anything else. Inline: it runs for nearly every field of every line.
inline const char *scan_short_decimal(const char *p, const char *end, ShortDecimal &d)
{
    if (p != end && (*p == '-' || *p == '+'))
        d.negative = *p++ == '-';
    const char *const first = p;
    p = gather_digits(p, end, d.digits);
    if (p != end && *p == '.') {
        const char *const fraction = ++p;
        p = gather_digits(p, end, d.digits);
        d.has_point = true;
        d.decimals = static_cast<std::uint32_t>(p - fraction);
    }
    const auto digit_count = static_cast<std::size_t>(p - first) - (d.has_point ? 1 : 0);
    if (digit_count == 0 || digit_count > short_digit_limit || (p != end && !is_field_separator(*p)))
        return nullptr;
    return p;
}

// The digits over 10^decimals; the digits, below 10^9, convert from an int32 exactly.
float short_to_float(const ShortDecimal &d)
{
    const double digits = static_cast<double>(static_cast<std::int32_t>(d.digits));
    return static_cast<float>(digits / signed_powers_of_ten[d.negative ? 1 : 0][d.decimals]);
}

// The general conversion, kept out of the loops that inline the short forms: it is rare, and
// large.
template <typename Number> [[gnu::noinline]] ParseResult convert_generally(std::string_view field, Number &value)
{
    return parse_number(field, value);
}

// Takes the fields of one line in order into values; the first field that is missing or does
// not convert ends the walk. A missing field is no failure: the line has ended early.
class LineReader {
  public:
    explicit LineReader(std::string_view line) : fields_(line) {}

    // False when the walk is over.
    bool take(float &value);
    bool take(std::int16_t &value);
    bool take(double &value) { return reach_field() && take_general(value); }
    bool take(char &value)
    {
        if (!reach_field())
            return false;
        value = fields_.take_field().front(); // a field is never empty
        return true;
    }

    ParseResult result() const { return failure_.ok() ? ParseResult{fields_.here(), std::errc{}} : failure_; }
    std::int32_t fields_reached() const { return fields_reached_; }

    // The fields after the place, which stays where it is.
    std::int32_t count_rest() const { return count_fields({fields_.here(), fields_.line_end()}); }

  private:
    template <typename Number> bool take_general(Number &value)
    {
        return converted(convert_generally(fields_.take_field(), value));
    }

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

inline bool LineReader::take(float &value)
{
    if (!reach_field())
        return false;
    ShortDecimal d;
    const char *const after = scan_short_decimal(fields_.here(), fields_.line_end(), d);
    if (after != nullptr && d.decimals <= fast_decimal_limit) {
        value = short_to_float(d);
        fields_.move_to(after);
        return true;
    }
    // Any other form (an exponent, more digits or decimals, no number at all) is read again
    // from the field's start by the general conversion.
    return take_general(value);
}

inline bool LineReader::take(std::int16_t &value)
{
    if (!reach_field())
        return false;
    ShortDecimal d;
    const char *const after = scan_short_decimal(fields_.here(), fields_.line_end(), d);
    if (after != nullptr && !d.has_point) {
        // Nine digits at most fit an int32 before the range check.
        const auto magnitude = static_cast<std::int32_t>(d.digits);
        const std::int32_t v = d.negative ? -magnitude : magnitude;
        if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
            return converted({fields_.here(), std::errc::result_out_of_range});
        value = static_cast<std::int16_t>(v);
        fields_.move_to(after);
        return true;
    }
    return take_general(value);
}

// The six integers, then the ten reals, each kind in one loop: the conversion of a field is
// then one body inlined in each loop rather than a call per field, whose entry and exit cost
// 32-bit code as much as a short field's digits.
inline bool take_line_values(LineReader &reader, Lemi424Values &v)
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

ParseResult read_lemi424_layout(std::string_view line, Lemi424Values &values, Lemi424Position &position,
                                std::int32_t &field_count)
{
    LineReader reader(line);
    Lemi424Values read = values;
    Lemi424Position read_position = position;
    if (take_line_values(reader, read)) {
        // The fields after the values say whether the position is there; it is read only then.
        field_count = lemi424_value_fields + reader.count_rest();
        if (field_count >= lemi424_position_fields)
            take_position_values(reader, read_position);
    } else {
        field_count = reader.fields_reached();
    }
    const ParseResult result = reader.result();
    if (result.ok()) {
        values = read;
        position = read_position;
    }
    return result;
}

} // namespace lemi
