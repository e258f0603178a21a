#include "file_reading.h"

#include <cstdint>
#include <string_view>

#include "base/fixed_text.h"
#include "boundary/formats.h"
#include "input/buffered_input.h"
#include "input/memory_source.h"
#include "support/test_sink.h"
#include "zel/plugin_api.h"

namespace lemi::fuzz {

namespace {

constexpr std::string_view recording_name = "Fuzz recording";

// One reader state for the process: it is too large to make per input.
ReaderState &reader_state()
{
    static ReaderState state;
    return state;
}

StatusText status_of(std::string_view text)
{
    StatusText status;
    put_padded(status, text);
    return status;
}

// The rows the sink had received when each header came.
std::vector<std::size_t> header_rows(const test::TestSink &sink)
{
    std::vector<std::size_t> rows;
    std::size_t received = 0;
    for (const test::SinkCall &call : sink.calls)
        if (call.kind == test::SinkCall::Kind::header)
            rows.push_back(received);
        else
            received += call.row_count;
    return rows;
}

// The rows at which headers must come: 0 when the file starts a recording, then every
// recording start inside it.
std::vector<std::size_t> expected_header_rows(const FileFacts &facts, bool starts_anew)
{
    std::vector<std::size_t> rows;
    if (facts.usable && starts_anew)
        rows.push_back(0);
    rows.insert(rows.end(), facts.recording_starts.begin(), facts.recording_starts.end());
    return rows;
}

// What a host may see: whole header blocks, a blank name buffer, sample blocks of 1 to 960
// finite rows, every block full but the last before a header and the file's last.
void check_offers(const test::TestSink &sink)
{
    for (std::size_t i = 0; i < sink.calls.size(); ++i) {
        const test::SinkCall &call = sink.calls[i];
        if (call.kind == test::SinkCall::Kind::header) {
            check_header_block(call.header.data());
            check_name_buffer(call.name_received.data());
            continue;
        }
        check_sample_block(call.rows.data(), ZEL_CHANNEL_COUNT, static_cast<std::int32_t>(call.row_count));
        const bool last_of_recording = i + 1 == sink.calls.size() || sink.calls[i + 1].kind == test::SinkCall::Kind::header;
        require(call.row_count == ZEL_MAX_BLOCK_SAMPLES || last_of_recording,
                "every block holds 960 rows but the last before a new recording and the file's last");
    }
}

void check_delivery(const test::TestSink &sink, const FileFacts &facts, const std::vector<float> &rows)
{
    check_offers(sink);
    const std::vector<float> values = sink.all_rows();
    require(values.size() == rows.size(), facts.count_rule);
    for (std::size_t i = 0; i < rows.size(); ++i)
        require(same_bits(values[i], rows[i]), facts.value_rule);
}

void read_as_import(Bytes bytes, FileKind kind, const FileFacts &facts, bool refuse_header)
{
    ReaderState &state = reader_state();
    state.continuity = {};
    test::TestSink first;
    first.name_to_write = recording_name;
    first.header_answer = refuse_header ? SinkAnswer::refused : SinkAnswer::accepted;
    MemorySource source(bytes);
    const FileReport report = read_recording(source, kind, first, state);

    require(header_rows(first) == expected_header_rows(facts, true),
            "a usable first file starts a recording, and so does every sample out of time or station");
    require(report.status == status_of(facts.usable && !refuse_header ? recording_name : ""),
            "the status is the name the sink gave the first sample's recording, blank when refused or unusable");
    require(report.sink_refused == (facts.usable && refuse_header), "only a refusal is reported");
    require(state.continuity.last_second == facts.end_time, "the last second delivered is the last sample's");
    check_delivery(first, facts, facts.rows);

    // The same file again, as the next file of the import: it continues the recording exactly
    // when its first sample follows the last one read, from the same station.
    const bool continues = facts.usable && facts.end_time == facts.start - 1 &&
                           facts.first_station == facts.last_station;
    test::TestSink next;
    MemorySource again(bytes);
    const FileReport next_report = read_recording(again, kind, next, state);
    require(header_rows(next) == expected_header_rows(facts, !continues), "a file that does not continue starts anew");
    require(!continues || next_report.status == status_of("---"), "a continuing file reports ---");
    check_delivery(next, facts, continues ? facts.continued_rows : facts.rows);
}

} // namespace

void check_file_reading(Bytes bytes, FileKind kind, const FileFacts &facts, BufferedCheck check_buffered)
{
    read_as_import(bytes, kind, facts, bytes.size() % 3 == 0);
    check_buffered(bytes, BufferedInput::minimum_buffer + bytes.size() % 701);
}

} // namespace lemi::fuzz
