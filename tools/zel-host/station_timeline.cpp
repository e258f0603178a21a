/*
 * Groups recordings by station and logger, orders each group by start and measures the break
 * between neighbours. The timelines hold indexes into the recordings vector, so its order must not
 * change while they are in use. A positive break is a gap and a negative one an overlap.
 */
#include "zel-host/station_timeline.h"

#include <algorithm>

namespace zel_host {
namespace {

StationTimeline &timeline_for(std::vector<StationTimeline> &timelines, const Recording &recording)
{
    const std::string station = station_label(recording.header.station);
    const std::string logger = logger_name(recording.header.format_code);
    for (StationTimeline &t : timelines)
        if (t.station == station && t.logger == logger)
            return t;
    timelines.push_back({station, logger, {}, {}});
    // The reference lasts only until the next timeline is added; the caller uses it at once.
    return timelines.back();
}

void find_breaks(StationTimeline &timeline, const std::vector<Recording> &recordings)
{
    // Recordings with equal starts keep their input order.
    std::stable_sort(timeline.recordings.begin(), timeline.recordings.end(),
                     [&](std::size_t a, std::size_t b) { return start_of(recordings[a]) < start_of(recordings[b]); });
    for (std::size_t k = 1; k < timeline.recordings.size(); ++k) {
        const std::size_t before = timeline.recordings[k - 1];
        const std::size_t after = timeline.recordings[k];
        // Ends are inclusive, hence the added 1: after an end at 99, a start at 100 gives 0, at
        // 103 gives 3 and at 95 gives -5.
        const std::int64_t seconds = start_of(recordings[after]) - (end_of(recordings[before]) + 1);
        timeline.breaks.push_back({before, after, seconds});
    }
}

} // namespace

std::int64_t start_of(const Recording &recording)
{
    return recording.start;
}

std::int64_t end_of(const Recording &recording)
{
    return start_of(recording) + recording.samples_offered - 1;
}

BreakSpan break_span(const RecordingBreak &b, const std::vector<Recording> &recordings)
{
    const Recording &before = recordings[b.before];
    const Recording &after = recordings[b.after];
    if (b.seconds > 0)
        return {end_of(before) + 1, start_of(after) - 1, b.seconds};
    // For an end at 99 and a start at 95 the span is 95 to 99, five seconds.
    return {start_of(after), end_of(before), -b.seconds};
}

std::vector<StationTimeline> station_timelines(const std::vector<Recording> &recordings)
{
    std::vector<StationTimeline> timelines;
    for (std::size_t i = 0; i < recordings.size(); ++i)
        timeline_for(timelines, recordings[i]).recordings.push_back(i);
    for (StationTimeline &timeline : timelines)
        find_breaks(timeline, recordings);
    return timelines;
}

} // namespace zel_host
