// LEMI-417: one sample's bytes to raw integers, and a whole file's records to rows.
#include <benchmark/benchmark.h>

#include <string>

#include "micro/bench_support.h"
#include "identification/text.h"
#include "reader/lemi417_format.h"
#include "reader/recording_reader.h"

namespace lemi::bench {

namespace {

void BM_Lemi417DecodeSample(benchmark::State &state)
{
    const std::string bytes = synth::recording_bytes(hour_of(synth::Logger::lemi417));
    const auto *samples = reinterpret_cast<const std::uint8_t *>(bytes.data()) + LEMI4BINHEAD::size;
    for (auto _ : state)
        for (std::size_t k = 0; k < lemi417_samples_per_record; ++k)
            benchmark::DoNotOptimize(decode_lemi417_sample(samples + k * lemi417_sample_size));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lemi417_samples_per_record));
}
BENCHMARK(BM_Lemi417DecodeSample);

// One hour: open, first record, header, and every record as rows to the host.
void BM_Lemi417FileToRows(benchmark::State &state)
{
    const RecordingOnDisk file(hour_of(synth::Logger::lemi417));
    const ZEL_HOST host = summing_host();
    auto reader = fresh_reader_state();
    StatusText status;
    for (auto _ : state) {
        reset_continuity(reader->continuity);
        read_recording(status, file.path(), lemi417_kind, host, *reader);
    }
    benchmark::DoNotOptimize(samples_sum());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
    state.SetItemsProcessed(state.iterations() * synth::sample_count(hour_of(synth::Logger::lemi417)));
}
BENCHMARK(BM_Lemi417FileToRows);

} // namespace

} // namespace lemi::bench
