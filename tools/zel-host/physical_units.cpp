#include "zel-host/physical_units.h"

namespace zel_host {
namespace {

constexpr std::size_t magnetic_channels = 3;
constexpr double millivolts_per_volt = 1000.0;

} // namespace

const char *physical_unit(std::size_t channel)
{
    return channel < magnetic_channels ? "nT" : "mV";
}

double physical_value(float delivered, std::size_t channel, const ChannelView &view)
{
    const double value = delivered;
    if (channel >= magnetic_channels)
        return value * millivolts_per_volt;
    // A header without a usable ratio leaves the value as delivered rather than inventing one.
    if (view.ratio_numerator == 0 || view.ratio_denominator == 0)
        return value;
    return value * view.ratio_denominator / view.ratio_numerator;
}

} // namespace zel_host
