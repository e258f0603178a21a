// The calendar's ranges and the civil time one second on: what tells a logged time from
// damage, and how the next line's time is expected without converting every line.
#pragma once

#include <cstdint>

namespace lemi {

struct CivilTime {
    std::int32_t year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Days of a month 1 to 12 of the proleptic Gregorian calendar.
std::int32_t days_in_month(std::int32_t year, std::int32_t month);

// Month 1 to 12, a day of that month, hour 0 to 23, minute and second 0 to 59.
bool is_calendar_time(const CivilTime &t);

// Fields whose seconds count is that of t plus one, for any fields: a whole time carries over
// into the next minute, hour, day, month and year; out-of-range fields just count on.
CivilTime one_second_later(const CivilTime &t);

} // namespace lemi
