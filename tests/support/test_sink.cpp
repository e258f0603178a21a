/*
 * Logs each offer as a SinkCall in calls and returns the answer the test has set. The query
 * methods filter that one log by kind, so their results follow the order of the offers.
 */
#include "support/test_sink.h"

#include <algorithm>

namespace lemi::test {

SinkAnswer TestSink::offer_header(const HeaderBlock &header, RecordingName &name)
{
    SinkCall call;
    call.kind = SinkCall::Kind::header;
    // Block and name are copied before name_to_write overwrites the buffer; a longer name is cut
    // to the buffer's size.
    call.header.assign(header.bytes.begin(), header.bytes.end());
    call.name_received.assign(name.begin(), name.end());
    calls.push_back(std::move(call));
    std::copy_n(name_to_write.begin(), std::min(name_to_write.size(), name.size()), name.begin());
    return header_answer;
}

SinkAnswer TestSink::offer_samples(const float *rows, std::size_t row_count)
{
    // Counts sample blocks only, so headers in between do not shift the index into
    // samples_answers.
    const std::size_t block = blocks_offered_++;
    SinkCall call;
    call.kind = SinkCall::Kind::samples;
    call.row_count = row_count;
    if (keep_rows)
        call.rows.assign(rows, rows + row_count * sample_channels);
    calls.push_back(std::move(call));
    return block < samples_answers.size() ? samples_answers[block] : SinkAnswer::accepted;
}

std::vector<const SinkCall *> TestSink::headers() const
{
    // The pointers lead into calls and go stale when another offer makes it grow.
    std::vector<const SinkCall *> found;
    for (const SinkCall &call : calls)
        if (call.kind == SinkCall::Kind::header)
            found.push_back(&call);
    return found;
}

std::vector<std::int32_t> TestSink::block_sizes() const
{
    std::vector<std::int32_t> sizes;
    for (const SinkCall &call : calls)
        if (call.kind == SinkCall::Kind::samples)
            sizes.push_back(static_cast<std::int32_t>(call.row_count));
    return sizes;
}

std::vector<float> TestSink::all_rows() const
{
    std::vector<float> rows;
    for (const SinkCall &call : calls)
        if (call.kind == SinkCall::Kind::samples)
            rows.insert(rows.end(), call.rows.begin(), call.rows.end());
    return rows;
}

} // namespace lemi::test
