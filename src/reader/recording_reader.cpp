/*
 * Reads one logger file in two passes over the same input. The first pass looks only at the
 * opening record or line to learn station, time and layout; the input is then rewound, so that
 * sample is read again as data. Between the passes the start is compared with the continuity state
 * left by earlier files, which decides whether a new header goes to the sink. The sample loop then
 * delivers the rows and moves that state on for the next file.
 */
#include "reader/recording_reader.h"

#include <cstring>
#include <string_view>

#include "input/buffered_input.h"
#include "lemi417/record.h"
#include "lemi424/fields.h"
#include "lemi424/line.h"
#include "reader/recording_start.h"
#include "reader/sample_loop.h"

namespace lemi {

namespace {

// What the first record or line of a file tells.
struct FileStart {
    RecordingStart recording;
    SampleLoopFile loop;
};

// A file whose first head holds no calendar time is no recording.
bool read_lemi417_start(BufferedInput &input, FileStart &start)
{
    const std::uint8_t *bytes = input.take(lemi417_head_size);
    if (bytes == nullptr)
        return false;
    Lemi417Head head;
    std::memcpy(head.bytes.data(), bytes, lemi417_head_size);
    if (!holds_calendar_time(head))
        return false;
    start.recording = lemi417_recording(head);
    start.loop.kind = FileKind::lemi417;
    start.loop.station_number = head.station_number();
    start.loop.electric_factors = start.recording.electric_factors;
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
    Lemi424Values values;
    if (!next_used_line(input, line) || !lemi424_recording(line, values, start.recording))
        return false;
    start.loop.kind = FileKind::lemi424;
    // This count fixes the layout for the whole file: with 12 fields, later lines need at least 12
    // and E1 to E4 are stored as 0.
    start.loop.first_line_fields = count_fields(line);
    start.loop.first_time = {values.year, values.month, values.day, values.hour, values.minute, values.second};
    return true;
}

} // namespace

// Members not named here return to their defaults, so recording_open is false and the next file
// cannot continue an earlier import's recording.
void reset_continuity(ContinuityState &continuity) { continuity = {.last_record_time = initial_record_time}; }

FileReport read_recording(ByteSource &source, FileKind kind, RecordingSink &sink, ReaderState &state)
{
    FileReport report;
    report.status.fill(' ');
    BufferedInput input(source, state.read_buffer);
    FileStart start;
    const bool usable = kind == FileKind::lemi424 ? read_lemi424_start(input, start) : read_lemi417_start(input, start);
    // Leaving here gives a blank status, with the sink not called and the continuity state
    // unchanged.
    if (!usable || !input.rewind())
        return report;
    // Must be tested before offer_recording, which sets last_record_time to one second before this
    // start and would make the test true.
    if (continues_recording(state.continuity, start.recording))
        put_padded(report.status, "---");
    else if (offer_recording(start.recording, sink, state) == SinkAnswer::refused)
        report.sink_refused = true;
    else
        put_padded(report.status, trimmed(as_view(state.recording_name)));
    // Runs even after a refused header; the flag is only ever raised, so accepted samples do not
    // clear that refusal.
    if (read_samples(input, start.loop, sink, state) == SinkAnswer::refused)
        report.sink_refused = true;
    return report;
}

} // namespace lemi
