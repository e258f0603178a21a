// LEMI-417: one record's samples to rows, and a whole file's records to rows.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "lemi417/conversion.h"
#include "micro/bench_support.h"

namespace lemi::bench {

namespace {

// One record's samples to rows by each path the build and the processor hold.
void BM_Lemi417ConvertRecord(benchmark::State &state)
{
    const auto level = static_cast<SimdLevel>(state.range(0));
    if (level > simd_level()) {
        state.SkipWithError("path not available here");
        return;
    }
    const std::string bytes = synth::recording_bytes(hour_of(synth::Logger::lemi417));
    const auto *samples = reinterpret_cast<const std::uint8_t *>(bytes.data()) + lemi417_head_size;
    const RecordConversion convert = record_conversion(level);
    const RecordScaling scaling = record_scaling({1.0f, 1.0f, 10.0f, 10.0f});
    std::array<float, lemi417_samples_per_record * sample_channels> rows;
    for (auto _ : state) {
        convert(samples, scaling, rows.data());
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(simd_level_name(level));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lemi417_samples_per_record));
}
BENCHMARK(BM_Lemi417ConvertRecord)->DenseRange(0, 3);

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
