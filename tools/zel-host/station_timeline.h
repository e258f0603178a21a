// Per station and logger, its recordings in time order and the gaps and overlaps between them.
#pragma once

#include "zel-host/import_log.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zel_host {

struct RecordingBreak {
    std::size_t before = 0; // recording indexes
    std::size_t after = 0;
    std::int64_t seconds = 0; // > 0 a gap, < 0 an overlap, 0 adjacent yet kept apart
};

struct StationTimeline {
    std::string station;
    std::string logger;
    std::vector<std::size_t> recordings; // by start time
    std::vector<RecordingBreak> breaks;
};

// The seconds a gap leaves out or an overlap holds twice, from the first to the last of them;
// length 0 for recordings that adjoin.
struct BreakSpan {
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::int64_t length = 0;
};

BreakSpan break_span(const RecordingBreak &b, const std::vector<Recording> &recordings);

std::int64_t start_of(const Recording &recording);
// The time of the last sample; one second before the start when the recording has none.
std::int64_t end_of(const Recording &recording);

std::vector<StationTimeline> station_timelines(const std::vector<Recording> &recordings);

} // namespace zel_host
