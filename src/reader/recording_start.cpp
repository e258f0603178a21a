/*
 * Turns hemisphere letters into signed coordinates, tests a recording's start against the shared
 * Continuity, and resets that Continuity with each recording offered, so that later samples are
 * measured against the new start.
 */
#include "reader/recording_start.h"

namespace lemi {

void apply_position(RecordingStart &recording, const Position &p)
{
    // An invalid position leaves the recording's coordinates and elevation as they were.
    if (!p.valid)
        return;
    // Any letter other than 'N' negates: 50.5 with 'S' gives -50.5.
    recording.latitude = p.lat_hemisphere == 'N' ? p.latitude : -p.latitude;
    recording.longitude = p.lon_hemisphere == 'E' ? p.longitude : -p.longitude;
    recording.elevation = static_cast<double>(p.elevation);
}

bool continues_recording(const Continuity &continuity, const RecordingStart &recording)
{
    return follows_last_second(continuity, recording.start_seconds) && recording.station == continuity.station &&
           recording.kind == continuity.kind;
}

// A start at second 1000 leaves last_second at 999, so the sample at 1000 follows it.
SinkAnswer offer_recording(const RecordingStart &recording, RecordingSink &sink, ReaderState &state)
{
    build_header(state.header, recording);
    // The name is kept from call to call; without the blanks, an earlier recording's name could
    // show through.
    state.recording_name.fill(' ');
    const SinkAnswer answer = sink.offer_header(state.header, state.recording_name);
    // Its next sample is its first, even when the file holds no complete one.
    state.continuity = {recording.start_seconds - 1, recording.station, recording.kind};
    return answer;
}

} // namespace lemi
