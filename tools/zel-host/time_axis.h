// Ticks of a UTC time axis for spans from seconds to decades: steps of whole seconds, minutes,
// hours, days of the month, months or years, the finest that leaves room between the labels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zel_host {

struct AxisTick {
    std::int64_t at = 0; // seconds since 1970-01-01 UTC
    std::string label;   // "08:30", "08:30:15", "2023-01-05", "2023-01" or "2023"
    std::string date;    // for clock labels: the date where it changes, and at the first tick; else empty
};

// The ticks from `from` to `to` on an axis `pixels` wide: the finest step whose labels, each as
// wide as `label_width` says, keep at least `space` pixels apart.
std::vector<AxisTick> time_ticks(std::int64_t from, std::int64_t to, double pixels, double space,
                                 const std::function<double(const std::string &)> &label_width);

} // namespace zel_host
