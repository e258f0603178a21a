/*
 * Predicts what reading a line must give and compares the reader's answer with it. A line is split
 * into fields, each field is converted by the kind its column has, and the results are laid out as
 * values, position, success and stopping point. Single fields go through parse_number as double,
 * float, 32-bit and 16-bit integer; whole lines go through read_lemi424_values and
 * read_lemi424_layout. Expected and actual results start from the same marker values, so a member
 * the reader should have left alone is compared too.
 */
#include "line_model.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "decoding_oracle.h"
#include "fuzz_support.h"
#include "lemi424/numbers.h"

namespace lemi::fuzz {

namespace {

// Decides which member of FieldValue is filled; put must read that same member for the column.
enum class FieldKind { int16, float32, float64, character };

// The 16 values of a line, then the 8 of the position.
constexpr std::array<FieldKind, 24> field_kinds{
    FieldKind::int16,   FieldKind::int16,   FieldKind::int16,     FieldKind::int16,   FieldKind::int16,     FieldKind::int16,
    FieldKind::float32, FieldKind::float32, FieldKind::float32,   FieldKind::float32, FieldKind::float32,   FieldKind::float32,
    FieldKind::float32, FieldKind::float32, FieldKind::float32,   FieldKind::float32, FieldKind::float32,   FieldKind::float64,
    FieldKind::character, FieldKind::float64, FieldKind::character, FieldKind::int16, FieldKind::int16,     FieldKind::float32};
// Columns below this index belong to Lemi424Values, the others to Lemi424Position: index 16 is the
// elevation.
constexpr std::size_t line_value_count = 16;

// Only the member of the field's kind is filled. The others stay zero, and when converts is false
// none may be used.
struct FieldValue {
    bool converts = false;
    std::int16_t integer = 0;
    float narrow = 0;
    double wide = 0;
    char character = 0;
};

// The copy gives the zero-terminated text strtod needs, which a view into a line is not. It also
// turns the exponent letter D into e: "1.5D3" becomes "1.5e3", 1500, where strtod would otherwise
// stop at the D and give 1.5.
std::string c_notation(std::string_view field)
{
    std::string text(field);
    for (char &c : text)
        if (c == 'D' || c == 'd')
            c = 'e';
    return text;
}

// Decimal notation converts when its correctly rounded value is finite in the type, also
// when that is a zero or below the normal range (which the C library calls out of range).
template <typename Real> FieldValue real_value(std::string_view field, Real (*convert)(const char *, char **))
{
    FieldValue value;
    // The notation is judged first because strtod and strtof also take "inf", "nan", hexadecimal
    // and the leading part of "12x", and the null end pointer below would hide an unread rest.
    if (!is_decimal_notation(field))
        return value;
    const std::string text = c_notation(field);
    const Real converted = convert(text.c_str(), nullptr);
    // An overflow comes back infinite: "1e39" fails as a float but converts as a double. "1e-50"
    // as a float gives zero, which is finite and converts.
    value.converts = std::isfinite(converted);
    if constexpr (sizeof(Real) == sizeof(float))
        value.narrow = converted;
    else
        value.wide = converted;
    return value;
}

// Converts straight to float; going through strtod and narrowing would round twice and could
// differ in the last bit.
float to_float(const char *text, char **end) { return std::strtof(text, end); }
double to_double(const char *text, char **end) { return std::strtod(text, end); }

// The field must not be empty, since a character is taken with front(); fields_of yields no empty
// ones.
FieldValue field_value(std::string_view field, FieldKind kind)
{
    switch (kind) {
    case FieldKind::int16: {
        const auto integer = integer_field(field);
        FieldValue value;
        // An integer that fits 32 bits can still fail here: 40000 lies above 32767.
        value.converts = integer && *integer >= INT16_MIN && *integer <= INT16_MAX;
        value.integer = value.converts ? static_cast<std::int16_t>(*integer) : 0;
        return value;
    }
    case FieldKind::float32:
        return real_value<float>(field, &to_float);
    case FieldKind::float64:
        return real_value<double>(field, &to_double);
    case FieldKind::character:
        // Whatever its length, the field converts, to its first character alone: "North" gives N.
        return {.converts = true, .character = field.front()};
    }
    return {};
}

// Where each value lands.
void put(Lemi424Values &v, Lemi424Position &p, std::size_t index, const FieldValue &value)
{
    // The order of both tables is the column order, with reals counted from column 6: index 11 is
    // reals[5], e1. A change here must be matched in field_kinds.
    std::int16_t *const integers[] = {&v.year, &v.month, &v.day, &v.hour, &v.minute, &v.second};
    float *const reals[] = {&v.bx, &v.by, &v.bz, &v.field10, &v.field11, &v.e1, &v.e2, &v.e3, &v.e4, &v.field16};
    if (index < 6)
        *integers[index] = value.integer;
    else if (index < line_value_count)
        *reals[index - 6] = value.narrow;
    else
        switch (index - line_value_count) {
        case 0: p.elevation = value.narrow; break;
        case 1: p.latitude = value.wide; break;
        case 2: p.lat_hemisphere = value.character; break;
        case 3: p.longitude = value.wide; break;
        case 4: p.lon_hemisphere = value.character; break;
        case 5: p.status = value.integer; break;
        case 6: p.field23 = value.integer; break;
        default: p.field24 = value.narrow; break;
        }
}

// Reals are compared by their bits, so 0.0 and -0.0 differ, which == would not notice.
template <typename T> bool same(T a, T b)
{
    if constexpr (std::is_floating_point_v<T>)
        return std::bit_cast<std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>(a) ==
               std::bit_cast<std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>(b);
    else
        return a == b;
}

bool same_line(const Lemi424Values &a, const Lemi424Values &b)
{
    return same(a.year, b.year) && same(a.month, b.month) && same(a.day, b.day) && same(a.hour, b.hour) &&
           same(a.minute, b.minute) && same(a.second, b.second) && same(a.bx, b.bx) && same(a.by, b.by) &&
           same(a.bz, b.bz) && same(a.field10, b.field10) && same(a.field11, b.field11) && same(a.e1, b.e1) &&
           same(a.e2, b.e2) && same(a.e3, b.e3) && same(a.e4, b.e4) && same(a.field16, b.field16);
}

bool same_position(const Lemi424Position &a, const Lemi424Position &b)
{
    return same(a.elevation, b.elevation) && same(a.latitude, b.latitude) && a.lat_hemisphere == b.lat_hemisphere &&
           same(a.longitude, b.longitude) && a.lon_hemisphere == b.lon_hemisphere && a.status == b.status &&
           a.field23 == b.field23 && same(a.field24, b.field24);
}

// Values a line keeps where it has no field: recognisably not what any field gives.
Lemi424Values earlier_line()
{
    Lemi424Values v;
    v.year = v.month = v.day = v.hour = v.minute = v.second = -7;
    v.bx = v.by = v.bz = v.field10 = v.field11 = v.e1 = v.e2 = v.e3 = v.e4 = v.field16 = -7.25f;
    return v;
}

Lemi424Position earlier_position() { return {.elevation = -7.25f, .latitude = -7.25, .status = -7}; }

// with_position: the line read as one that may start a recording, whose position fields are
// read when it has the fields of a position.
void check_against_model(std::string_view line, bool with_position)
{
    const std::vector<std::string_view> fields = fields_of(line);
    // A line short of the position's field count is modelled by its 16 values alone, even if it
    // holds some of the position's fields.
    const bool reads_position = with_position && fields.size() >= static_cast<std::size_t>(lemi424_position_fields);
    const std::size_t wanted = reads_position ? field_kinds.size() : line_value_count;
    Lemi424Values expected_line = earlier_line();
    Lemi424Position expected_position = earlier_position();
    bool expected_ok = true;
    // Stands when the fields run out before the wanted number is reached; it then includes
    // trailing separators.
    const char *expected_stop = line.data() + line.size();
    for (std::size_t i = 0; i < wanted && i < fields.size(); ++i) {
        const FieldValue value = field_value(fields[i], field_kinds[i]);
        // Reading is all or nothing: a bad eighth field also undoes the seven already put, and the
        // stop is that field's first character.
        if (!value.converts) {
            expected_ok = false;
            expected_stop = fields[i].data();
            expected_line = earlier_line();
            expected_position = earlier_position();
            break;
        }
        put(expected_line, expected_position, i, value);
        // With 20 fields and 16 wanted, reading must stop right behind the sixteenth, not at the
        // line's end.
        if (i + 1 == wanted)
            expected_stop = fields[i].data() + fields[i].size();
    }
    Lemi424Values line_values = earlier_line();
    Lemi424Position position = earlier_position();
    std::int32_t field_count = 0;
    const ParseResult result = with_position ? read_lemi424_layout(line, line_values, position, field_count)
                                             : read_lemi424_values(line, line_values);
    require(result.ok() == expected_ok, "a line fails exactly at a field not of its kind");
    // The field count is compared only after a successful layout reading; read_lemi424_values
    // reports none.
    require(!with_position || !result.ok() || field_count == static_cast<std::int32_t>(fields.size()),
            "a line that may start a recording tells all its fields");
    // Addresses are compared, which works because the fields are views into the same line the
    // reader gets.
    require(result.end == expected_stop, "reading stops after the last field wanted, at the line's end or at a bad field");
    require(same_line(line_values, expected_line), "a line's values convert correctly rounded, the rest stay");
    require(same_position(position, expected_position), "the position fields convert correctly rounded");
}

// A field converts exactly when it is decimal notation of a value that is finite in the type,
// and then to the value strtod and strtof give (correctly rounded, also below the normal range).
void check_real_field(std::string_view field)
{
    const bool notation = is_decimal_notation(field);
    const std::string text = c_notation(field);
    const double wide = std::strtod(text.c_str(), nullptr);
    const float narrow = std::strtof(text.c_str(), nullptr);

    double parsed_wide = 0;
    const bool wide_ok = parse_number(field, parsed_wide).ok();
    // Together with the next check this gives both directions: success implies notation and the
    // right finite value, while failure is allowed only without notation or when the value
    // overflows.
    require(!wide_ok || (notation && std::isfinite(parsed_wide) && parsed_wide == wide),
            "a real field converts to the nearest double");
    require(wide_ok || !notation || std::isinf(wide), "decimal notation of a finite double converts");
    float parsed_narrow = 0;
    const bool narrow_ok = parse_number(field, parsed_narrow).ok();
    // The float is compared by its bits, so the sign of a zero counts as well.
    require(!narrow_ok || (notation && std::isfinite(parsed_narrow) && same(parsed_narrow, narrow)),
            "a real field converts to the nearest float");
    require(narrow_ok || !notation || std::isinf(narrow), "decimal notation of a finite float converts");
}

void check_integer_field(std::string_view field)
{
    const auto expected = integer_field(field);
    std::int32_t wide = 0;
    // The value is compared only when one is expected; otherwise the parse merely has to fail.
    require(parse_number(field, wide).ok() == expected.has_value() && (!expected || wide == *expected),
            "an integer field is a sign and digits within 32 bits");
    std::int16_t narrow = 0;
    // 70000 must convert in the check above and fail in this one.
    const bool narrow_expected = expected && *expected >= INT16_MIN && *expected <= INT16_MAX;
    require(parse_number(field, narrow).ok() == narrow_expected && (!narrow_expected || narrow == *expected),
            "an integer field is a sign and digits within 16 bits");
}

// A carriage return does not separate, so one inside a line becomes part of a field.
bool separates(char c) { return c == ' ' || c == '\t' || c == ','; }

} // namespace

// The views point into the line's text and are valid only as long as it is. Neighbouring
// separators count as one: "1,,2" has two fields, with no empty one between.
std::vector<std::string_view> fields_of(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && separates(line[at]))
            ++at;
        std::size_t end = at;
        while (end < line.size() && !separates(line[end]))
            ++end;
        // Trailing separators leave at and end both at the line's end, where no field may be
        // added.
        if (end > at)
            fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

// Each field is tried as every numeric type whatever its column, so "1.5" must also be refused as
// an integer.
void check_field_conversions(std::string_view field)
{
    check_real_field(field);
    check_integer_field(field);
}

// The two readings can differ: in a line with a full position, a longitude that is no number fails
// only the second.
void check_line_values(std::string_view line)
{
    check_against_model(line, false);
    check_against_model(line, true);
}

} // namespace lemi::fuzz
