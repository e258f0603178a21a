#include "reader/recording_start.h"

#include <cmath>

#include "lemi424/fields.h"

namespace lemi {

namespace {

// Times are whole seconds held in a double; a sample follows the last one when it lies one
// second after it, within this.
constexpr double continuity_tolerance = 0.01;

void set_position(RecordingStart &recording, const Position &p)
{
    if (!p.valid)
        return;
    recording.latitude = p.lat_hemisphere == 'N' ? p.latitude : -p.latitude;
    recording.longitude = p.lon_hemisphere == 'E' ? p.longitude : -p.longitude;
    recording.elevation = static_cast<double>(p.elevation);
}

} // namespace

RecordingStart lemi417_recording(const Lemi417Head &head)
{
    RecordingStart recording;
    recording.kind = FileKind::lemi417;
    recording.electric_factors = head.electric_factors();
    recording.start_seconds = head.record_seconds();
    recording.station = station_text(head.station_number());
    set_position(recording, head.position());
    return recording;
}

bool lemi424_recording(std::string_view line, Lemi424Values &values, RecordingStart &recording)
{
    const std::int32_t fields = count_fields(line);
    if (fields < lemi424_minimum_fields)
        return false;
    Lemi424Position position; // no valid position unless the line gives one
    const ParseResult read = fields >= lemi424_position_fields ? read_lemi424_values(line, values, position)
                                                                : read_lemi424_values(line, values);
    if (!read.ok())
        return false;
    recording = RecordingStart{};
    recording.kind = FileKind::lemi424;
    recording.start_seconds = values.seconds();
    recording.station = station_text(0); // a text file carries no station number
    set_position(recording, position.position());
    return true;
}

bool follows_last_sample(double last_record_time, Seconds t)
{
    return std::fabs(static_cast<double>(t) - 1.0 - last_record_time) < continuity_tolerance;
}

bool continues_recording(const ContinuityState &continuity, const RecordingStart &recording)
{
    return continuity.recording_open && follows_last_sample(continuity.last_record_time, recording.start_seconds) &&
           recording.station == continuity.recording_station && recording.kind == continuity.recording_kind;
}

SinkAnswer offer_recording(const RecordingStart &recording, RecordingSink &sink, ReaderState &state)
{
    build_header(state.header, recording);
    state.recording_name.fill(' ');
    const SinkAnswer answer = sink.offer_header(state.header, state.recording_name);
    ContinuityState &continuity = state.continuity;
    continuity.recording_open = true;
    continuity.recording_station = recording.station;
    continuity.recording_kind = recording.kind;
    // Its next sample is its first, even when the file holds no complete one.
    continuity.last_record_time = static_cast<double>(recording.start_seconds) - 1.0;
    return answer;
}

} // namespace lemi
