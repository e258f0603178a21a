// One stream of samples packed by libmseed into miniSEED 2 data records (SEED 2.4): 4096-byte
// records, big-endian, FLOAT32, one sample per second, data quality D, each record starting at
// the whole second of its first sample. Full records go to the sink as the samples arrive; the
// last, partly filled one when the stream is flushed.
#pragma once

#include "zel-host/seed_codes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

struct MSRecord_s;

namespace zel_host {

class MiniSeedStream {
  public:
    // Records are numbered from first_sequence on (1 to 999999, then 1 again).
    MiniSeedStream(const StreamName &name, std::FILE *sink, std::int32_t first_sequence = 1);
    MiniSeedStream(const MiniSeedStream &) = delete;
    MiniSeedStream &operator=(const MiniSeedStream &) = delete;

    // count samples, one per second from first_second (seconds since 1970). Samples that do
    // not follow the ones before without a gap start a new record. Throws HostError.
    void add(std::int64_t first_second, const float *values, std::size_t count);
    // Packs every sample held, the last record partly filled.
    void flush();
    // Goes on into another sink, numbering from first_sequence; samples not yet packed are
    // dropped, so flush first to keep them. A stream serves one file after another this way
    // without a new buffer for each.
    void restart(std::FILE *sink, std::int32_t first_sequence);

  private:
    void pack(bool everything);

    // The record template libmseed packs from; the samples it points to are held_'s.
    struct RecordFree {
        void operator()(MSRecord_s *record) const;
    };
    std::unique_ptr<MSRecord_s, RecordFree> record_;
    std::FILE *sink_;
    std::vector<float> held_;
    std::int64_t held_start_ = 0; // second of held_[0]
};

} // namespace zel_host
