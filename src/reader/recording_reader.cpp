#include "reader/recording_reader.h"

#include "base/fixed_text.h"
#include "reader/recording_start.h"

namespace lemi {

namespace {

// The samples from where the format's start left input to the file's end, as blocks; each
// recording that starts on the way is offered before its first block.
SinkAnswer read_samples(BufferedInput &input, FormatReading &format, RecordingSink &sink, ReaderState &state)
{
    SinkAnswer answer = SinkAnswer::accepted;
    for (;;) {
        const BlockFill fill = format.fill_block(input, state.samples, state.continuity);
        if (fill.rows > 0 && sink.offer_samples(state.samples.rows.data(), fill.rows) == SinkAnswer::refused)
            answer = SinkAnswer::refused;
        if (fill.next_recording != nullptr) {
            if (offer_recording(*fill.next_recording, sink, state) == SinkAnswer::refused)
                answer = SinkAnswer::refused;
        } else if (fill.file_ended) {
            return answer;
        }
    }
}

} // namespace

FileReport read_file(ByteSource &source, FormatReading &format, RecordingSink &sink, ReaderState &state)
{
    FileReport report;
    report.status.fill(' ');
    BufferedInput input(source, state.read_buffer);
    RecordingStart start;
    if (!format.read_start(input, start))
        return report;
    if (continues_recording(state.continuity, start))
        put_padded(report.status, "---");
    else if (offer_recording(start, sink, state) == SinkAnswer::refused)
        report.sink_refused = true;
    else
        put_padded(report.status, trimmed(as_view(state.recording_name)));
    if (read_samples(input, format, sink, state) == SinkAnswer::refused)
        report.sink_refused = true;
    return report;
}

} // namespace lemi
