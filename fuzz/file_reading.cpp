#include "file_reading.h"

#include <algorithm>
#include <string_view>

#include "base/fixed_text.h"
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

// What a host may see: whole header blocks, a blank name buffer, sample blocks of 1 to 960
// finite rows, every block but the file's last full.
void check_offers(const test::TestSink &sink)
{
    for (const test::SinkCall &call : sink.calls)
        if (call.kind == test::SinkCall::Kind::header) {
            check_header_block(call.header.data());
            check_name_buffer(call.name_received.data());
        } else {
            check_sample_block(call.rows.data(), ZEL_CHANNEL_COUNT, static_cast<std::int32_t>(call.row_count));
        }
    const std::vector<std::int32_t> rows = sink.block_sizes();
    require(rows.empty() || std::all_of(rows.begin(), rows.end() - 1,
                                        [](std::int32_t n) { return n == ZEL_MAX_BLOCK_SAMPLES; }),
            "every block but a file's last holds 960 rows");
}

void check_delivery(const test::TestSink &sink, const FileFacts &facts)
{
    check_offers(sink);
    const std::vector<float> values = sink.all_rows();
    require(values.size() == facts.rows.size(), facts.count_rule);
    for (std::size_t i = 0; i < facts.rows.size(); ++i)
        require(same_bits(values[i], facts.rows[i]), facts.value_rule);
}

void read_as_import(Bytes bytes, FileKind kind, const FileFacts &facts, bool refuse_header)
{
    ReaderState &state = reader_state();
    reset_continuity(state.continuity);
    test::TestSink first;
    first.name_to_write = recording_name;
    first.header_answer = refuse_header ? SinkAnswer::refused : SinkAnswer::accepted;
    MemorySource source(bytes);
    const FileReport report = read_recording(source, kind, first, state);

    require(first.headers().size() == (facts.usable ? 1u : 0u), "a usable first file starts one recording");
    require(report.status == status_of(facts.usable && !refuse_header ? recording_name : ""),
            "the status is the name the sink gave, blank when refused or unusable");
    require(report.sink_refused == (facts.usable && refuse_header), "only a refusal is reported");
    require(state.continuity.last_record_time == facts.end_time, "the last record time is the last sample's");
    check_delivery(first, facts);

    // The same file again, as the next file of the import: it continues the recording exactly
    // when its first sample follows the last one read.
    const bool continues = facts.usable && facts.end_time == static_cast<double>(facts.start) - 1.0;
    test::TestSink next;
    MemorySource again(bytes);
    const FileReport next_report = read_recording(again, kind, next, state);
    require(next.headers().size() == (facts.usable && !continues ? 1u : 0u),
            "a file that does not continue starts anew");
    require(!continues || next_report.status == status_of("---"), "a continuing file reports ---");
    check_delivery(next, facts);
}

} // namespace

void check_file_reading(Bytes bytes, FileKind kind, const FileFacts &facts, BufferedCheck check_buffered)
{
    read_as_import(bytes, kind, facts, bytes.size() % 3 == 0);
    check_buffered(bytes, BufferedInput::minimum_buffer + bytes.size() % 701);
}

} // namespace lemi::fuzz
