// The plug-in delivers scaled values: B as nT times the header's ratio (1/90), E in volts.
// People read nT and mV, so every output that shows physical values converts here.
#pragma once

#include "zel-host/header_view.h"

#include <cstddef>
#include <string>

namespace zel_host {

// Bx, By, Bz come first, then E1..E4.
constexpr std::size_t magnetic_channels = 3;

// "nT" for Bx, By, Bz (channels 0..2), "mV" for E1..E4.
const char *physical_unit(std::size_t channel);

// The delivered float32 in the channel's unit, computed in double: B is the value divided by
// the channel's ratio (numerator/denominator of the header), E the value times 1000. Both are
// exact in double for the loggers' ratios, so every output that uses this rule agrees.
double physical_value(float delivered, std::size_t channel, const ChannelView &view);

// The unit of a delivered value by the same rule: "V" for E1..E4, and for B nT times the ratio,
// "nT/90" for the loggers' 1/90.
std::string delivered_unit(std::size_t channel, const ChannelView &view);

} // namespace zel_host
