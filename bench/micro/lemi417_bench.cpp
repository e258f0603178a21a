// LEMI-417: one sample's bytes to raw integers, and a whole file's records to rows.
#include <benchmark/benchmark.h>

#include <string>

#include "lemi417/conversion.h"
#include "micro/bench_support.h"

namespace lemi::bench {

namespace {

void BM_Lemi417DecodeSample(benchmark::State &state)
{
    const std::string bytes = synth::recording_bytes(hour_of(synth::Logger::lemi417));
    const auto *samples = reinterpret_cast<const std::uint8_t *>(bytes.data()) + lemi417_head_size;
    for (auto _ : state)
        for (std::size_t k = 0; k < lemi417_samples_per_record; ++k)
            benchmark::DoNotOptimize(decode_lemi417_lanes(samples + k * lemi417_sample_size));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lemi417_samples_per_record));
}
BENCHMARK(BM_Lemi417DecodeSample);

// One hour from memory: first record, header, and every record as rows to the sink.
void BM_Lemi417FileToRows(benchmark::State &state)
{
    ReaderBench reader(synth::Logger::lemi417);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.read_once());
    state.SetBytesProcessed(state.iterations() * reader.file_size());
    state.SetItemsProcessed(state.iterations() * synth::sample_count(hour_of(synth::Logger::lemi417)));
}
BENCHMARK(BM_Lemi417FileToRows);

} // namespace

} // namespace lemi::bench
