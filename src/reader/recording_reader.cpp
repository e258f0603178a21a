#include "reader/recording_reader.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "base/position.h"
#include "input/buffered_input.h"
#include "lemi417/record.h"
#include "lemi424/fields.h"
#include "lemi424/line.h"
#include "reader/sample_loop.h"

namespace lemi {

namespace {

// Times are whole seconds held in a double; a file continues a recording when its first
// sample lies one second after the last one, within this.
constexpr double continuity_tolerance = 0.01;

// What the first record or line of a file tells.
struct FileStart {
    Seconds start_seconds = 0;
    StationText station = blank_station;
    Position position;
    SampleLoopFile loop;
};

bool read_lemi417_start(BufferedInput &input, FileStart &start)
{
    const std::uint8_t *bytes = input.take(lemi417_head_size);
    if (bytes == nullptr)
        return false;
    Lemi417Head head;
    std::memcpy(head.bytes.data(), bytes, lemi417_head_size);
    start.start_seconds = head.record_seconds();
    start.station = station_text(head.station_number());
    start.position = head.position();
    start.loop.kind = FileKind::lemi417;
    start.loop.electric_factors = head.electric_factors();
    return true;
}

// The first line with a used part stands for the file; lines before it are no samples.
bool next_used_line(BufferedInput &input, std::string_view &line)
{
    while (input.next_line(line))
        if (has_used_part(line))
            return true;
    return false;
}

bool read_lemi424_start(BufferedInput &input, FileStart &start)
{
    std::string_view line;
    if (!next_used_line(input, line))
        return false;
    const std::int32_t fields = count_fields(line);
    if (fields < lemi424_minimum_fields)
        return false;
    Lemi424Values values;
    Lemi424Position position; // no valid position unless the line gives one
    const ParseResult read = fields >= lemi424_position_fields ? read_lemi424_values(line, values, position)
                                                                : read_lemi424_values(line, values);
    if (!read.ok())
        return false;
    start.start_seconds = values.seconds();
    start.station = station_text(0); // a text file carries no station number
    start.position = position.position();
    start.loop.kind = FileKind::lemi424;
    start.loop.first_line_fields = fields;
    return true;
}

bool continues_recording(const ContinuityState &continuity, const FileStart &start)
{
    const double gap = std::fabs(static_cast<double>(start.start_seconds) - 1.0 - continuity.last_record_time);
    return continuity.recording_open && gap < continuity_tolerance && start.station == continuity.recording_station &&
           start.loop.kind == continuity.recording_kind;
}

RecordingStart recording_start(const FileStart &start)
{
    RecordingStart recording;
    recording.kind = start.loop.kind;
    recording.electric_factors = start.loop.electric_factors;
    recording.start_seconds = start.start_seconds;
    recording.station = start.station;
    const Position &p = start.position;
    if (p.valid) {
        recording.latitude = p.lat_hemisphere == 'N' ? p.latitude : -p.latitude;
        recording.longitude = p.lon_hemisphere == 'E' ? p.longitude : -p.longitude;
        recording.elevation = static_cast<double>(p.elevation);
    }
    return recording;
}

// Offers the recording's header; the status is the name the sink gave it, blank when refused.
SinkAnswer start_recording(StatusText &status, const FileStart &start, RecordingSink &sink, ReaderState &state)
{
    build_header(state.header, recording_start(start));
    state.recording_name.fill(' ');
    const SinkAnswer answer = sink.offer_header(state.header, state.recording_name);
    if (answer == SinkAnswer::accepted)
        put_padded(status, trimmed(as_view(state.recording_name)));
    ContinuityState &continuity = state.continuity;
    continuity.recording_open = true;
    continuity.recording_station = start.station;
    continuity.recording_kind = start.loop.kind;
    // The recording's next sample is its first, even when the file holds no complete one.
    continuity.last_record_time = static_cast<double>(start.start_seconds) - 1.0;
    return answer;
}

} // namespace

void reset_continuity(ContinuityState &continuity) { continuity = {.last_record_time = initial_record_time}; }

FileReport read_recording(ByteSource &source, FileKind kind, RecordingSink &sink, ReaderState &state)
{
    FileReport report;
    report.status.fill(' ');
    BufferedInput input(source, state.read_buffer);
    FileStart start;
    const bool usable = kind == FileKind::lemi424 ? read_lemi424_start(input, start) : read_lemi417_start(input, start);
    if (!usable || !input.rewind())
        return report;
    if (continues_recording(state.continuity, start))
        put_padded(report.status, "---");
    else if (start_recording(report.status, start, sink, state) == SinkAnswer::refused)
        report.sink_refused = true;
    if (read_samples(input, start.loop, sink, state) == SinkAnswer::refused)
        report.sink_refused = true;
    return report;
}

} // namespace lemi
