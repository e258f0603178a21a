/*
 * Converts delivered values to nT and mV and names the units before and after. The channel index
 * picks the rule, and value and label treat a zero in the ratio alike, so they stay matched.
 */
#include "zel-host/physical_units.h"

namespace zel_host {
namespace {

constexpr double millivolts_per_volt = 1000.0;

} // namespace

const char *physical_unit(std::size_t channel)
{
    return channel < magnetic_channels ? "nT" : "mV";
}

std::string delivered_unit(std::size_t channel, const ChannelView &view)
{
    if (channel >= magnetic_channels)
        return "V";
    if (view.ratio_numerator == 0 || view.ratio_denominator == 0)
        return "nT";
    if (view.ratio_numerator == 1)
        return "nT/" + std::to_string(view.ratio_denominator);
    // A ratio of 2/90 reads "nT*2/90".
    return "nT*" + std::to_string(view.ratio_numerator) + "/" + std::to_string(view.ratio_denominator);
}

double physical_value(float delivered, std::size_t channel, const ChannelView &view)
{
    const double value = delivered;
    if (channel >= magnetic_channels)
        return value * millivolts_per_volt;
    // A header without a usable ratio leaves the value as delivered rather than inventing one.
    if (view.ratio_numerator == 0 || view.ratio_denominator == 0)
        return value;
    // Undoes the ratio: 0.5 delivered at 1/90 gives 0.5 * 90 / 1 = 45 nT. The zero check above
    // keeps the division valid.
    return value * view.ratio_denominator / view.ratio_numerator;
}

} // namespace zel_host
