#include "lemi424/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>

#include "lemi424/exact_decimal.h"

namespace lemi {

namespace {

// Fields come from text lines, which are never longer; a longer text does not convert.
constexpr std::size_t longest_real = 512;

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_sign(char c) { return c == '+' || c == '-'; }
constexpr bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

std::size_t skip_digits(std::string_view text, std::size_t at)
{
    while (at < text.size() && is_digit(text[at]))
        ++at;
    return at;
}

std::size_t skip_sign(std::string_view text, std::size_t at)
{
    return at < text.size() && is_sign(text[at]) ? at + 1 : at;
}

// Sign, digits with an optional point and at least one digit, then an optional exponent
// letter with an optional sign and digits; nothing else (no "inf", "nan" or hexadecimal).
bool is_real_notation(std::string_view text)
{
    const std::size_t whole_begin = skip_sign(text, 0);
    std::size_t at = skip_digits(text, whole_begin);
    std::size_t digits = at - whole_begin;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction_begin = at + 1;
        at = skip_digits(text, fraction_begin);
        digits += at - fraction_begin;
    }
    if (digits == 0)
        return false;
    if (at < text.size() && is_exponent_letter(text[at])) {
        const std::size_t exponent_begin = skip_sign(text, at + 1);
        at = skip_digits(text, exponent_begin);
        if (at == exponent_begin)
            return false;
    }
    return at == text.size();
}

ParseResult failed(std::string_view field, std::errc error) { return {field.data(), error}; }

ParseResult converted(std::string_view field) { return {field.data() + field.size(), std::errc{}}; }

template <typename Integer> ParseResult parse_integer(std::string_view field, Integer &value)
{
    // from_chars takes a minus but no plus.
    const bool signed_field = !field.empty() && is_sign(field[0]);
    std::string_view digits = field;
    if (signed_field)
        digits.remove_prefix(1);
    if (digits.empty() || !is_digit(digits[0]))
        return failed(field, std::errc::invalid_argument);
    const std::string_view number = field[0] == '+' ? digits : field;
    const char *end = number.data() + number.size();
    Integer parsed{};
    const auto [stop, error] = std::from_chars(number.data(), end, parsed);
    if (error != std::errc{})
        return failed(field, error);
    if (stop != end)
        return failed(field, std::errc::invalid_argument);
    value = parsed;
    return converted(field);
}

// Rounded correctly, a D exponent read as an E; a value too small for the type is a zero of its
// sign, one too large for it does not convert.
template <typename Real> ParseResult parse_real(std::string_view field, Real &value)
{
    if (field.size() > longest_real || !is_real_notation(field))
        return failed(field, std::errc::invalid_argument);
    std::array<char, longest_real> with_e;
    std::string_view number = field;
    const std::size_t d = field.find_first_of("Dd");
    if (d != std::string_view::npos) {
        std::copy(field.begin(), field.end(), with_e.begin());
        with_e[d] = 'e';
        number = {with_e.data(), field.size()};
    }
    if (!round_decimal(number, value))
        return failed(field, std::errc::result_out_of_range);
    return converted(field);
}

} // namespace

ParseResult parse_number(std::string_view field, std::int16_t &value) { return parse_integer(field, value); }

ParseResult parse_number(std::string_view field, std::int32_t &value) { return parse_integer(field, value); }

ParseResult parse_number(std::string_view field, float &value) { return parse_real(field, value); }

ParseResult parse_number(std::string_view field, double &value) { return parse_real(field, value); }

} // namespace lemi
