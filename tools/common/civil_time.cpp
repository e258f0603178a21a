/*
 * Converts between civil dates and a count of seconds, and between that count and ISO 8601 text.
 * Both directions go through whole days, counted in eras of 400 years that start on 1 March, which
 * puts the leap day at the end of a year. Text is checked for layout and field ranges before it
 * becomes a count; writing splits the count into fields first. Floor division keeps times before
 * 1970 on the right day.
 */
#include "common/civil_time.h"

#include <algorithm>
#include <charconv>

namespace lemi::tools {
namespace {

constexpr std::int64_t seconds_per_day = 86400;

// Plain division rounds toward zero, which would put second -1 on day 0. Here it gives day -1,
// leaving second 86399 of that day.
std::int64_t floor_div(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a civil date, counting years from March so that February is last.
std::int64_t days_from_civil(std::int64_t year, int month, int day)
{
    // January and February count as the end of the year that began the March before.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = floor_div(y, 400);
    const std::int64_t year_of_era = y - era * 400;
    const std::int64_t month_from_march = (month + 9) % 12;
    // The fraction gives the days before a month counted from March: 0, 31, 61 and so on up to 337
    // for February.
    const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + day - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // An era has 146097 days, and 719468 days lie between 1 March of year 0 and the epoch. For
    // 1970-01-01 the era is 4 and the day of the era 135080, so the sum is 0.
    return era * 146097 + day_of_era - 719468;
}

// Fills from the right with leading zeros and drops digits beyond the width. The value must not be
// negative, as the remainders would then give no digits.
void write_digits(char *out, std::int64_t value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// Parsing stops at the first non-digit, so the end check demands that the whole width was used.
// The caller must ensure that the text reaches that far.
bool read_number(std::string_view text, std::size_t at, std::size_t width, int low, int high, int &value)
{
    const char *first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + width, value);
    return error == std::errc() && end == first + width && value >= low && value <= high;
}

} // namespace

std::int64_t seconds_from_civil(const CivilTime &time)
{
    return days_from_civil(time.year, time.month, time.day) * seconds_per_day + time.hour * 3600 +
           time.minute * 60 + time.second;
}

CivilTime civil_from_seconds(std::int64_t seconds)
{
    const std::int64_t days = floor_div(seconds, seconds_per_day);
    const std::int64_t second_of_day = seconds - days * seconds_per_day;
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = floor_div(shifted, 146097);
    const std::int64_t day_of_era = shifted - era * 146097;
    // Takes out the leap days so that dividing by 365 works. Day 1460 is the leap day closing the
    // fourth year: 1460 - 1 = 1459 gives year 3, where 1460 would give 4.
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Inverts the month formula: day 30 gives 0, still March, and day 31 gives 1, April.
    const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
    CivilTime time;
    time.day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
    time.month = static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    time.year = year_of_era + era * 400 + (time.month <= 2 ? 1 : 0);
    time.hour = static_cast<int>(second_of_day / 3600);
    time.minute = static_cast<int>(second_of_day / 60 % 60);
    time.second = static_cast<int>(second_of_day % 60);
    return time;
}

void write_iso8601(char *out, std::int64_t seconds)
{
    const CivilTime t = civil_from_seconds(seconds);
    write_digits(out, std::clamp<std::int64_t>(t.year, 0, 9999), 4);
    out[4] = '-';
    write_digits(out + 5, t.month, 2);
    out[7] = '-';
    write_digits(out + 8, t.day, 2);
    out[10] = 'T';
    write_digits(out + 11, t.hour, 2);
    out[13] = ':';
    write_digits(out + 14, t.minute, 2);
    out[16] = ':';
    write_digits(out + 17, t.second, 2);
}

std::string iso8601(std::int64_t seconds)
{
    std::string text(iso8601_length, ' ');
    write_iso8601(text.data(), seconds);
    return text;
}

std::optional<std::int64_t> parse_iso8601(std::string_view text)
{
    // The length is tested first, which keeps the indexing here and the field reads below inside
    // the text.
    if (text.size() != iso8601_length || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int year = 0;
    CivilTime time;
    if (!read_number(text, 0, 4, 0, 9999, year) || !read_number(text, 5, 2, 1, 12, time.month) ||
        !read_number(text, 8, 2, 1, 31, time.day) || !read_number(text, 11, 2, 0, 23, time.hour) ||
        !read_number(text, 14, 2, 0, 59, time.minute) || !read_number(text, 17, 2, 0, 59, time.second))
        return std::nullopt;
    time.year = year;
    return seconds_from_civil(time);
}

} // namespace lemi::tools
