// What a format tells of a file from its start alone, for ordering the files of an import.
#pragma once

#include "base/station_text.h"
#include "time/civil_time.h"

namespace lemi {

struct RecordingIdentity {
    bool found = false;
    StationText station = blank_station; // blank when not found
    Seconds start_seconds = 0;           // 0 when not found
};

} // namespace lemi
