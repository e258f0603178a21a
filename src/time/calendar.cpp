#include "time/calendar.h"

namespace lemi {

namespace {

bool is_leap_year(std::int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

bool within(std::int32_t value, std::int32_t low, std::int32_t high) { return value >= low && value <= high; }

} // namespace

std::int32_t days_in_month(std::int32_t year, std::int32_t month)
{
    constexpr std::int32_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

bool is_calendar_time(const CivilTime &t)
{
    return within(t.month, 1, 12) && within(t.day, 1, days_in_month(t.year, t.month)) && within(t.hour, 0, 23) &&
           within(t.minute, 0, 59) && within(t.second, 0, 59);
}

// Each carry keeps the seconds count linear: second 60 of a minute is second 0 of the next,
// and so on up to the day after a month's last, which is the first of the next month.
CivilTime one_second_later(const CivilTime &t)
{
    CivilTime n = t;
    if (++n.second != 60)
        return n;
    n.second = 0;
    if (++n.minute != 60)
        return n;
    n.minute = 0;
    if (++n.hour != 24)
        return n;
    n.hour = 0;
    ++n.day;
    if (!within(n.month, 1, 12) || n.day != days_in_month(n.year, n.month) + 1)
        return n;
    n.day = 1;
    if (++n.month != 13)
        return n;
    n.month = 1;
    ++n.year;
    return n;
}

} // namespace lemi
