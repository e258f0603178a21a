// A problem that keeps zel-host from doing what it was asked: reported in one line, exit status 2.
#pragma once

#include <stdexcept>

namespace zel_host {

struct HostError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace zel_host
