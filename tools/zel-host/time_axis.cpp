/*
 * Chooses the tick marks of a time axis. time_ticks tries the steps from fine to coarse, makes the
 * ticks of each and stops at the first whose labels do not crowd each other. Steps up to hours are
 * counted in seconds, while days, months and years walk the calendar, since their lengths vary.
 * All times are seconds since 1970, and both ends of the range may carry a tick.
 */
#include "zel-host/time_axis.h"

#include "common/civil_time.h"

#include <algorithm>
#include <fmt/format.h>

namespace zel_host {
namespace {

using lemi::tools::CivilTime;
using lemi::tools::civil_from_seconds;
using lemi::tools::seconds_from_civil;

enum class Unit { second, minute, hour, day, month, year };

struct Step {
    Unit unit;
    int count;
    // Exact for seconds, minutes and hours, where clock_times counts with it.
    std::int64_t seconds; // about how long, to skip steps far too fine
};

constexpr std::int64_t day = 86400;

// Must stay sorted from fine to coarse, because the first step that fits is taken. The clock steps
// all divide a day, so their ticks fall on the same times each day.
constexpr Step steps[] = {
    {Unit::second, 1, 1},           {Unit::second, 2, 2},        {Unit::second, 5, 5},
    {Unit::second, 10, 10},         {Unit::second, 15, 15},      {Unit::second, 30, 30},
    {Unit::minute, 1, 60},          {Unit::minute, 2, 120},      {Unit::minute, 5, 300},
    {Unit::minute, 10, 600},        {Unit::minute, 15, 900},     {Unit::minute, 30, 1800},
    {Unit::hour, 1, 3600},          {Unit::hour, 2, 7200},       {Unit::hour, 3, 10800},
    {Unit::hour, 6, 21600},         {Unit::hour, 12, 43200},     {Unit::day, 1, day},
    {Unit::day, 2, 2 * day},        {Unit::day, 5, 5 * day},     {Unit::day, 10, 10 * day},
    {Unit::day, 15, 15 * day},      {Unit::month, 1, 30 * day},  {Unit::month, 2, 61 * day},
    {Unit::month, 3, 91 * day},     {Unit::month, 6, 182 * day}, {Unit::year, 1, 365 * day},
    {Unit::year, 2, 730 * day},     {Unit::year, 5, 1826 * day}, {Unit::year, 10, 3652 * day},
    {Unit::year, 20, 7305 * day},   {Unit::year, 50, 18262 * day}, {Unit::year, 100, 36524 * day},
};

// Division rounds towards zero, which is upwards for times before 1970: -90 in steps of 60 would
// give -60, and the correction makes it -120. The step has to be positive.
std::int64_t floor_to(std::int64_t value, std::int64_t step)
{
    const std::int64_t q = value / step;
    return (value % step != 0 && value < 0 ? q - 1 : q) * step;
}

// Steps of seconds, minutes and hours fall on multiples of their length since 1970.
std::vector<std::int64_t> clock_times(std::int64_t from, std::int64_t to, std::int64_t length)
{
    std::vector<std::int64_t> times;
    // Starts at or before the range and drops what lies outside: from 130 in steps of 60, 120 is
    // skipped and 180 is the first tick.
    for (std::int64_t t = floor_to(from, length); t <= to; t += length)
        if (t >= from)
            times.push_back(t);
    return times;
}

// Days of the month 1, 1 + count, ... not too close to the next month's first.
bool day_on_step(int day_of_month, int count)
{
    // Steps of 5 give 1, 6, 11, 16, 21, 26. The second condition drops the 31st, which would stand
    // one day before the next 1st; for steps of 10 the last is the 21st.
    return (day_of_month - 1) % count == 0 && day_of_month <= 32 - count;
}

// Months count from January, so steps of 3 give January, April, July and October. Years fall on
// multiples of the count: 2000, 2020 for 20.
bool month_on_step(const CivilTime &month, const Step &step)
{
    if (step.unit == Unit::month)
        return (month.month - 1) % step.count == 0;
    return month.month == 1 && month.year % step.count == 0;
}

CivilTime next_month(const CivilTime &month)
{
    return month.month == 12 ? CivilTime{month.year + 1, 1, 1} : CivilTime{month.year, month.month + 1, 1};
}

// Steps of days fall on days of the month, steps of months and years on the first of a month.
std::vector<std::int64_t> calendar_times(std::int64_t from, std::int64_t to, const Step &step)
{
    std::vector<std::int64_t> times;
    const CivilTime first = civil_from_seconds(from);
    // Begins with the month that holds the start of the range, so its first days can lie before
    // the range and are filtered out below.
    for (CivilTime month{first.year, first.month, 1}; seconds_from_civil(month) <= to; month = next_month(month)) {
        const std::int64_t start = seconds_from_civil(month);
        // The distance between two firsts gives the length of the month, leap years included.
        const auto days = static_cast<int>((seconds_from_civil(next_month(month)) - start) / day);
        for (int d = 1; d <= days; ++d) {
            const bool on_step = step.unit == Unit::day ? day_on_step(d, step.count) : d == 1 && month_on_step(month, step);
            const std::int64_t t = start + (d - 1) * day;
            if (on_step && t >= from && t <= to)
                times.push_back(t);
        }
    }
    return times;
}

// Shows as much as the unit needs; minutes and hours share a form. ticks_of also calls it with the
// day unit to get a date.
std::string label_of(std::int64_t t, Unit unit)
{
    const CivilTime c = civil_from_seconds(t);
    switch (unit) {
    case Unit::second:
        return fmt::format("{:02d}:{:02d}:{:02d}", c.hour, c.minute, c.second);
    case Unit::minute:
    case Unit::hour:
        return fmt::format("{:02d}:{:02d}", c.hour, c.minute);
    case Unit::day:
        return fmt::format("{:04d}-{:02d}-{:02d}", c.year, c.month, c.day);
    case Unit::month:
        return fmt::format("{:04d}-{:02d}", c.year, c.month);
    case Unit::year:
        break;
    }
    return fmt::format("{:04d}", c.year);
}

std::vector<AxisTick> ticks_of(std::int64_t from, std::int64_t to, const Step &step)
{
    const bool clock = step.unit == Unit::second || step.unit == Unit::minute || step.unit == Unit::hour;
    const std::vector<std::int64_t> times = clock ? clock_times(from, to, step.seconds) : calendar_times(from, to, step);
    std::vector<AxisTick> ticks;
    std::string previous_date;
    for (const std::int64_t t : times) {
        AxisTick tick{t, label_of(t, step.unit), ""};
        const std::string date = label_of(t, Unit::day);
        // A clock label lacks its day, so the first tick and the first of each new date carry it:
        // with 18:00, 00:00, 06:00 the first two do. Calendar labels hold the date already.
        if (clock && date != previous_date)
            tick.date = date;
        previous_date = date;
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

// Whether neighbouring labels, centred on their ticks, keep `space` apart.
bool labels_fit(const std::vector<AxisTick> &ticks, double pixels_per_second, double space,
                const std::function<double(const std::string &)> &label_width)
{
    // Half of each label reaches towards its neighbour: two labels 40 pixels wide with a space of
    // 10 need 50 between their ticks. Fewer than two ticks pass.
    for (std::size_t k = 1; k < ticks.size(); ++k) {
        const double distance = static_cast<double>(ticks[k].at - ticks[k - 1].at) * pixels_per_second;
        const double half_widths = (label_width(ticks[k].label) + label_width(ticks[k - 1].label)) / 2.0;
        if (distance < half_widths + space)
            return false;
    }
    return true;
}

} // namespace

std::vector<AxisTick> time_ticks(std::int64_t from, std::int64_t to, double pixels, double space,
                                 const std::function<double(const std::string &)> &label_width)
{
    // Counts an empty range as one second, which avoids a division by zero.
    const double pixels_per_second = pixels / static_cast<double>(std::max<std::int64_t>(to - from, 1));
    std::vector<AxisTick> ticks;
    for (const Step &step : steps) {
        // Saves making huge numbers of ticks that could not fit. For a year on 800 pixels with a
        // space of 10, steps under about 4.6 days are skipped, so 5 days is the first one tried.
        if (static_cast<double>(step.seconds) * pixels_per_second < space)
            continue;
        ticks = ticks_of(from, to, step);
        // If no step fits, the ticks of the last one tried remain.
        if (labels_fit(ticks, pixels_per_second, space, label_width))
            break;
    }
    return ticks;
}

} // namespace zel_host
