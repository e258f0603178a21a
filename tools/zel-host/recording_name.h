// The name the host gives a new recording: logger, station and start, usable as a file name.
#pragma once

#include "zel-host/header_view.h"

#include <cstdint>
#include <string>
#include <set>

namespace zel_host {

// "L417_12_20230105-080000" for a recording starting at `start`; a name already taken gets
// "_2", "_3", ... appended.
std::string recording_name(const HeaderView &header, std::int64_t start, const std::set<std::string> &taken);

} // namespace zel_host
