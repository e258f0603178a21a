// A value at the loggers' resolution: rounded to three decimals ("23773.506", "-0.040"), as
// "{:.3f}" writes it but many times faster, for the millions of values of a long recording.
#pragma once

#include <fmt/format.h>

#include <string>

namespace zel_host {

// Ties go to the even thousandth, as printf rounds; a value that rounds to 0 carries no sign.
// Values beyond the range of exact thousandths, and those not finite, are written by fmt.
void append_thousandths(fmt::memory_buffer &out, double value);
std::string thousandths(double value);

} // namespace zel_host
