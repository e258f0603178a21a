// The host's table seen by the reader as its sink: header blocks to put_header, sample blocks
// to put_samples, a non-zero answer or a missing slot taken as a refusal.
#pragma once

#include "boundary/host_table.h"
#include "reader/recording_sink.h"

namespace lemi {

class HostSink final : public RecordingSink {
  public:
    explicit HostSink(const HostTable &host) : host_(host) {}

    SinkAnswer offer_header(const HeaderBlock &header, RecordingName &name) override;
    SinkAnswer offer_samples(const float *rows, std::size_t row_count) override;

  private:
    const HostTable &host_;
};

} // namespace lemi
