/*
 * Turns a record head into the identity of a file or the start of a recording; both take time and
 * station from the same head methods, so they agree.
 */
#include "lemi417/recognition.h"

#include "reader/recording_start.h"

namespace lemi {

RecordingIdentity identify_lemi417(ByteSource &source)
{
    Lemi417Head head;
    // A read short of 32 bytes is no recording.
    if (source.read(head.bytes.data(), head.bytes.size()) < head.bytes.size() || !holds_calendar_time(head))
        return {};
    return {true, station_text(head.station_number()), head.record_seconds()};
}

RecordingStart lemi417_recording(const Lemi417Head &head)
{
    RecordingStart recording;
    recording.kind = FileKind::lemi417;
    recording.electric_factors = head.electric_factors();
    recording.start_seconds = head.record_seconds();
    recording.station = station_text(head.station_number());
    apply_position(recording, head.position());
    return recording;
}

} // namespace lemi
