/*
 * Turns a count of seconds since 1970 into a civil date and time by splitting off whole days and
 * working in years that begin in March, which puts the leap day last.
 */
#include "reader/civil_from_seconds.h"

namespace lemi::reader_test {

// Days to date in the proleptic Gregorian calendar, with eras of 400 years from 0000-03-01.
CivilTime civil_from_seconds(Seconds seconds)
{
    const std::int64_t day_seconds = 86400;
    std::int64_t days = seconds / day_seconds;
    std::int64_t rest = seconds % day_seconds;
    // Division truncates towards zero, so -1 gives day 0 and rest -1; this makes it day -1 and
    // 86399 seconds, or 23:59:59.
    if (rest < 0) {
        rest += day_seconds;
        --days;
    }
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March year that began in the calendar year before.
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<std::int32_t>(year), static_cast<std::int32_t>(month), static_cast<std::int32_t>(day),
            static_cast<std::int32_t>(rest / 3600), static_cast<std::int32_t>(rest / 60 % 60),
            static_cast<std::int32_t>(rest % 60)};
}

} // namespace lemi::reader_test
