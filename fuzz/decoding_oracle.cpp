/*
 * Decodes single fields of two recording formats in the plainest way: packed-decimal times and
 * integer samples from binary records, and integers and decimal notation from text. Times come in
 * two strengths: one pair of functions computes seconds and lets most fields overflow into the
 * next unit, the other accepts only real calendar times. The text functions judge a whole field,
 * so a stray character anywhere makes it invalid. Nothing here keeps state between calls.
 */
#include "decoding_oracle.h"

#include <chrono>

#include "zel/little_endian.h"

namespace lemi::fuzz {

namespace {

// The 24 bits at p, sign-extended: the byte after them is shifted out.
std::int32_t signed24(const std::uint8_t *p) { return static_cast<std::int32_t>(zel::load_u32_le(p) << 8) >> 8; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t digits_from(std::string_view text, std::size_t at)
{
    while (at < text.size() && is_digit(text[at]))
        ++at;
    return at;
}

} // namespace

// The high four bits are the tens: 0x59 gives 59. Digits above 9 are not refused, so 0x5F gives 50
// + 15 = 65.
std::int32_t packed_decimal(std::uint8_t b) { return 10 * (b >> 4) + (b & 15); }

// Only the month and the range of the year are checked; the other fields simply add up. January 32
// of 1970 gives 31 days, or 2678400 seconds, the same as February 1.
std::optional<std::int64_t> calendar_seconds(std::int64_t year, std::int64_t month, std::int64_t day,
                                             std::int64_t hour, std::int64_t minute, std::int64_t second)
{
    using namespace std::chrono;
    if (month < 1 || month > 12 || year < -32767 || year > 32767)
        return std::nullopt;
    const sys_days first{std::chrono::year{static_cast<int>(year)} / static_cast<unsigned>(month) / 1};
    const std::int64_t days_since_1970 = first.time_since_epoch().count() + day - 1;
    return days_since_1970 * 86400 + hour * 3600 + minute * 60 + second;
}

// Bytes 5 to 10 hold year, month, day, hour, minute and second, with the year counted from 2000.
// Only a month outside 1 to 12 gives no value here.
std::optional<std::int64_t> record_time(const std::uint8_t *head)
{
    return calendar_seconds(2000 + packed_decimal(head[5]), packed_decimal(head[6]), packed_decimal(head[7]),
                            packed_decimal(head[8]), packed_decimal(head[9]), packed_decimal(head[10]));
}

bool is_calendar_time(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                      std::int64_t minute, std::int64_t second)
{
    // Checked before the conversions below, since the chrono types keep a month or day in a narrow
    // field that a large value would not survive.
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < -32767 || year > 32767)
        return false;
    const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(year)},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // ok() refuses days the month lacks, such as February 30. A second of 60 is refused too.
    return date.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

bool holds_calendar_time(const std::uint8_t *head)
{
    // Each half byte must be a decimal digit; otherwise 0x1A would pass as 20.
    for (int k = 5; k <= 10; ++k)
        if (head[k] >> 4 > 9 || (head[k] & 15) > 9)
            return false;
    return is_calendar_time(2000 + packed_decimal(head[5]), packed_decimal(head[6]), packed_decimal(head[7]),
                            packed_decimal(head[8]), packed_decimal(head[9]), packed_decimal(head[10]));
}

// A sample takes 25 bytes: three 24-bit values at 0, 3 and 6, then four 32-bit values at 9, 13, 17
// and 21.
std::array<float, 7> lemi417_row(const std::uint8_t *sample, const std::uint8_t *recording_head)
{
    std::array<float, 7> row{};
    for (int c = 0; c < 3; ++c)
        row[c] = static_cast<float>(signed24(sample + 3 * c)) / 100.0f / 90.0f;
    for (int j = 0; j < 4; ++j) {
        const std::uint8_t factor = recording_head[28 + j];
        // A factor byte of 0 counts as 1. A raw 250000 gives 2.5, and with factor 10 it becomes
        // 25.
        row[3 + j] = static_cast<float>(zel::load_i32_le(sample + 9 + 4 * j)) / 100000.0f *
                     static_cast<float>(factor == 0 ? 1 : factor);
    }
    return row;
}

std::optional<std::int64_t> integer_field(std::string_view field)
{
    const bool sign = !field.empty() && (field.front() == '+' || field.front() == '-');
    const std::string_view digits = field.substr(sign ? 1 : 0);
    // An empty field, a lone sign and any space are refused here.
    if (digits.empty() || digits_from(digits, 0) != digits.size())
        return std::nullopt;
    // Leading zeros go before the length is tested, so "0000000000012" is still 12.
    const std::size_t first = digits.find_first_not_of('0');
    const std::string_view significant = first == std::string_view::npos ? "0" : digits.substr(first);
    // Ten digits are enough for the 32-bit range, and the limit keeps the 64-bit sum below from
    // overflowing.
    if (significant.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : significant)
        value = value * 10 + (c - '0');
    value = field.front() == '-' ? -value : value;
    // Tested after the sign is applied: "-2147483648" is accepted, "2147483648" is not.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return value;
}

// Accepts "1.", ".5" and "-2.5D+03"; refuses ".", which has no digit, and "1E", whose exponent has
// none.
bool is_decimal_notation(std::string_view field)
{
    std::size_t at = !field.empty() && (field[0] == '+' || field[0] == '-') ? 1 : 0;
    const std::size_t whole = at;
    at = digits_from(field, at);
    std::size_t digits = at - whole;
    if (at < field.size() && field[at] == '.') {
        const std::size_t fraction = at + 1;
        at = digits_from(field, fraction);
        digits += at - fraction;
    }
    if (digits == 0)
        return false;
    if (at < field.size() && (field[at] == 'E' || field[at] == 'e' || field[at] == 'D' || field[at] == 'd')) {
        std::size_t exponent = at + 1;
        if (exponent < field.size() && (field[exponent] == '+' || field[exponent] == '-'))
            ++exponent;
        at = digits_from(field, exponent);
        if (at == exponent)
            return false;
    }
    return at == field.size();
}

} // namespace lemi::fuzz
