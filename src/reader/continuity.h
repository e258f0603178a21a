// What links the files of one import and the recordings inside them. Every time of the
// plug-in is a whole second count, so a sample follows the last one exactly when it lies one
// second after it.
#pragma once

#include <optional>

#include "base/file_kind.h"
#include "base/station_text.h"
#include "time/civil_time.h"

namespace lemi {

struct Continuity {
    // The last second delivered to the recording open at the sink; none while none is open.
    // A recording just offered holds the second before its start, so its first sample follows.
    std::optional<Seconds> last_second;
    StationText station{}; // of the open recording
    FileKind kind{};       // of the open recording
};

inline bool follows_last_second(const Continuity &continuity, Seconds t)
{
    return continuity.last_second.has_value() && t == *continuity.last_second + 1;
}

} // namespace lemi
