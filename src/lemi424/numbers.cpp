#include "lemi424/numbers.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <system_error>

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
    const std::string_view digits = field.substr(signed_field ? 1 : 0);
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

// The exponent of a number in from_chars' notation, held within +-10^9 (no overflow).
long long decimal_exponent(std::string_view number)
{
    const std::size_t letter = number.find_first_of("eE");
    if (letter == std::string_view::npos)
        return 0;
    const std::size_t digits_begin = skip_sign(number, letter + 1);
    long long exponent = 0;
    for (std::size_t at = digits_begin; at < number.size() && exponent < 1'000'000'000; ++at)
        exponent = exponent * 10 + (number[at] - '0');
    return number[letter + 1] == '-' ? -exponent : exponent;
}

// Whether a number that lies outside a type's range is so small that it rounds to zero,
// rather than so large that it has no value: its decimal order of magnitude is negative.
// Such numbers lie far from 1, so the order's sign settles it.
bool is_below_one(std::string_view number)
{
    const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
    const std::size_t first = mantissa.find_first_of("123456789");
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const long long order = first < point ? static_cast<long long>(point - first) - 1
                                          : -static_cast<long long>(first - point);
    return order + decimal_exponent(number) < 0;
}

// Rewritten into from_chars' notation, which knows no leading plus and no D exponent;
// from_chars then rounds correctly. A value too small for the type rounds to a zero of its
// sign, as the nearest value of the type; a value too large for it does not convert.
template <typename Real> ParseResult parse_real(std::string_view field, Real &value)
{
    if (field.size() > longest_real || !is_real_notation(field))
        return failed(field, std::errc::invalid_argument);
    char text[longest_real];
    std::size_t length = 0;
    for (std::size_t at = field[0] == '+' ? 1 : 0; at < field.size(); ++at)
        text[length++] = field[at] == 'D' || field[at] == 'd' ? 'e' : field[at];
    const std::string_view number(text, length);
    Real parsed{};
    const auto [stop, error] = std::from_chars(text, text + length, parsed, std::chars_format::general);
    if (stop != text + length)
        return failed(field, std::errc::invalid_argument);
    if (error == std::errc::result_out_of_range && is_below_one(number))
        parsed = number[0] == '-' ? -Real{0} : Real{0};
    else if (error != std::errc{})
        return failed(field, error);
    value = parsed;
    return converted(field);
}

} // namespace

ParseResult parse_number(std::string_view field, std::int16_t &value) { return parse_integer(field, value); }

ParseResult parse_number(std::string_view field, std::int32_t &value) { return parse_integer(field, value); }

ParseResult parse_number(std::string_view field, float &value) { return parse_real(field, value); }

ParseResult parse_number(std::string_view field, double &value) { return parse_real(field, value); }

} // namespace lemi
