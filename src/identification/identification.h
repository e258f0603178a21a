// Recognition of a file's kind, station and start time from its name and first bytes or values.
#pragma once

#include <array>
#include <string_view>

#include "identification/civil_time.h"

namespace lemi {

struct RECORDING_IDENTITY {
    std::array<char, 32> station_id; // blank-padded; all blanks when not found
    Seconds start_seconds = 0;
    bool found = false;
};

// path: a blank-padded text of any length; trailing blanks are not part of the file name.
RECORDING_IDENTITY identify_recording(std::string_view path);

} // namespace lemi
