/*
 * Passes each block the reader offers to the host within the same call, keeping no copy, and turns
 * the host's integer answer into accepted or refused.
 */
#include "boundary/host_sink.h"

#include <cstdint>

namespace lemi {

namespace {

// The reader's blocks are the host's.
static_assert(header_block_size == ZEL_HEADER_BLOCK_SIZE);
// offer_header hands over the name buffer as a bare pointer without its length, so this size must
// match the host's.
static_assert(recording_name_size == ZEL_RECORDING_NAME_SIZE);
static_assert(sample_channels == ZEL_CHANNEL_COUNT);
static_assert(sample_block_rows == ZEL_MAX_BLOCK_SAMPLES);

SinkAnswer answer_of(std::int32_t host_answer) { return host_answer == 0 ? SinkAnswer::accepted : SinkAnswer::refused; }

} // namespace

SinkAnswer HostSink::offer_header(const HeaderBlock &header, RecordingName &name)
{
    return answer_of(host_put_header(host_, header.bytes.data(), name.data()));
}

SinkAnswer HostSink::offer_samples(const float *rows, std::size_t row_count)
{
    return answer_of(host_put_samples(host_, rows, static_cast<std::int32_t>(sample_channels),
                                      static_cast<std::int32_t>(row_count)));
}

} // namespace lemi
