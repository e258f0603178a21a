// The name the host gives a new recording: logger, station and start, usable as a file name.
#pragma once

#include "zel-host/header_view.h"

#include <string>
#include <set>

namespace zel_host {

// "L417_12_20230105-080000"; a name already taken gets "_2", "_3", ... appended.
std::string recording_name(const HeaderView &header, const std::set<std::string> &taken);

} // namespace zel_host
