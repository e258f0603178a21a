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
#include "identification/free_format.h"

namespace lemi::fuzz {

namespace {

enum class KIND { int16, float32, float64, character };

// The 16 values of a line, then the 8 of the position.
constexpr std::array<KIND, 24> field_kinds{
    KIND::int16,   KIND::int16,   KIND::int16,     KIND::int16,   KIND::int16,     KIND::int16,
    KIND::float32, KIND::float32, KIND::float32,   KIND::float32, KIND::float32,   KIND::float32,
    KIND::float32, KIND::float32, KIND::float32,   KIND::float32, KIND::float32,   KIND::float64,
    KIND::character, KIND::float64, KIND::character, KIND::int16, KIND::int16,     KIND::float32};
constexpr std::size_t line_value_count = 16;

struct FIELD_VALUE {
    bool converts = false;
    std::int16_t integer = 0;
    float narrow = 0;
    double wide = 0;
    char character = 0;
};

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
template <typename Real> FIELD_VALUE real_value(std::string_view field, Real (*convert)(const char *, char **))
{
    FIELD_VALUE value;
    if (!is_decimal_notation(field))
        return value;
    const std::string text = c_notation(field);
    const Real converted = convert(text.c_str(), nullptr);
    value.converts = std::isfinite(converted);
    if constexpr (sizeof(Real) == sizeof(float))
        value.narrow = converted;
    else
        value.wide = converted;
    return value;
}

float to_float(const char *text, char **end) { return std::strtof(text, end); }
double to_double(const char *text, char **end) { return std::strtod(text, end); }

FIELD_VALUE field_value(std::string_view field, KIND kind)
{
    switch (kind) {
    case KIND::int16: {
        const auto integer = integer_field(field);
        FIELD_VALUE value;
        value.converts = integer && *integer >= INT16_MIN && *integer <= INT16_MAX;
        value.integer = value.converts ? static_cast<std::int16_t>(*integer) : 0;
        return value;
    }
    case KIND::float32:
        return real_value<float>(field, &to_float);
    case KIND::float64:
        return real_value<double>(field, &to_double);
    case KIND::character:
        return {.converts = true, .character = field.front()};
    }
    return {};
}

// Where each value lands.
void put(LEMI424_LINE &v, LEMI_POSITION &p, std::size_t index, const FIELD_VALUE &value)
{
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
        case 5: p.position_status = value.integer; break;
        case 6: p.aux_code = value.integer; break;
        default: p.aux_value = value.narrow; break;
        }
}

template <typename T> bool same(T a, T b)
{
    if constexpr (std::is_floating_point_v<T>)
        return std::bit_cast<std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>(a) ==
               std::bit_cast<std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>(b);
    else
        return a == b;
}

bool same_line(const LEMI424_LINE &a, const LEMI424_LINE &b)
{
    return same(a.year, b.year) && same(a.month, b.month) && same(a.day, b.day) && same(a.hour, b.hour) &&
           same(a.minute, b.minute) && same(a.second, b.second) && same(a.bx, b.bx) && same(a.by, b.by) &&
           same(a.bz, b.bz) && same(a.field10, b.field10) && same(a.field11, b.field11) && same(a.e1, b.e1) &&
           same(a.e2, b.e2) && same(a.e3, b.e3) && same(a.e4, b.e4) && same(a.field16, b.field16);
}

bool same_position(const LEMI_POSITION &a, const LEMI_POSITION &b)
{
    return same(a.elevation, b.elevation) && same(a.latitude, b.latitude) && a.lat_hemisphere == b.lat_hemisphere &&
           same(a.longitude, b.longitude) && a.lon_hemisphere == b.lon_hemisphere &&
           a.position_status == b.position_status && a.aux_code == b.aux_code && same(a.aux_value, b.aux_value);
}

// Values a line keeps where it has no field: recognisably not what any field gives.
LEMI424_LINE earlier_line()
{
    LEMI424_LINE v;
    v.year = v.month = v.day = v.hour = v.minute = v.second = -7;
    v.bx = v.by = v.bz = v.field10 = v.field11 = v.e1 = v.e2 = v.e3 = v.e4 = v.field16 = -7.25f;
    return v;
}

void check_against_model(std::string_view line, bool with_position)
{
    const std::vector<std::string_view> fields = fields_of(line);
    const std::size_t wanted = with_position ? field_kinds.size() : line_value_count;
    LEMI424_LINE expected_line = earlier_line();
    LEMI_POSITION expected_position{.elevation = -7.25f, .latitude = -7.25, .position_status = -7};
    LEMI424_OUTCOME expected = LEMI424_OUTCOME::complete;
    for (std::size_t i = 0; i < wanted; ++i) {
        if (i >= fields.size()) {
            expected = LEMI424_OUTCOME::ended_early;
            break;
        }
        const FIELD_VALUE value = field_value(fields[i], field_kinds[i]);
        if (!value.converts) {
            expected = LEMI424_OUTCOME::conversion_error;
            expected_line = earlier_line();
            expected_position = {.elevation = -7.25f, .latitude = -7.25, .position_status = -7};
            break;
        }
        put(expected_line, expected_position, i, value);
    }
    LEMI424_LINE line_values = earlier_line();
    LEMI_POSITION position{.elevation = -7.25f, .latitude = -7.25, .position_status = -7};
    const LEMI424_OUTCOME outcome = read_lemi424_values(line, line_values, with_position ? &position : nullptr);
    require(outcome == expected, "a line ends early exactly where its fields do, and fails at a field not of its kind");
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
    const bool wide_ok = parse_float64(field, parsed_wide);
    require(!wide_ok || (notation && std::isfinite(parsed_wide) && parsed_wide == wide),
            "a real field converts to the nearest double");
    require(wide_ok || !notation || std::isinf(wide), "decimal notation of a finite double converts");
    float parsed_narrow = 0;
    const bool narrow_ok = parse_float32(field, parsed_narrow);
    require(!narrow_ok || (notation && std::isfinite(parsed_narrow) && same(parsed_narrow, narrow)),
            "a real field converts to the nearest float");
    require(narrow_ok || !notation || std::isinf(narrow), "decimal notation of a finite float converts");
}

void check_integer_field(std::string_view field)
{
    const auto expected = integer_field(field);
    std::int32_t wide = 0;
    require(parse_int32(field, wide) == expected.has_value() && (!expected || wide == *expected),
            "an integer field is a sign and digits within 32 bits");
    std::int16_t narrow = 0;
    const bool narrow_expected = expected && *expected >= INT16_MIN && *expected <= INT16_MAX;
    require(parse_int16(field, narrow) == narrow_expected && (!narrow_expected || narrow == *expected),
            "an integer field is a sign and digits within 16 bits");
}

bool separates(char c) { return c == ' ' || c == '\t' || c == ','; }

} // namespace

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
        if (end > at)
            fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

void check_field_conversions(std::string_view field)
{
    check_real_field(field);
    check_integer_field(field);
}

void check_line_values(std::string_view line)
{
    check_against_model(line, false);
    check_against_model(line, true);
}

} // namespace lemi::fuzz
