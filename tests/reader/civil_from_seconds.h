// The civil date and time of a seconds count, for writing fixtures at chosen times.
#pragma once

#include <cstdint>

#include "identification/civil_time.h"

namespace lemi::reader_test {

struct CivilTime {
    std::int32_t year, month, day, hour, minute, second;
};

CivilTime civil_from_seconds(Seconds seconds);

} // namespace lemi::reader_test
