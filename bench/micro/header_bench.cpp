// The header block of a new recording, built from scratch.
#include <benchmark/benchmark.h>

#include "header/header_block.h"
#include "identification/text.h"

namespace lemi::bench {

namespace {

void BM_BuildHeader(benchmark::State &state)
{
    RECORDING_START start;
    start.file_kind = static_cast<std::int32_t>(state.range(0));
    start.start_seconds = 1672905600;
    start.station = {'1', '2', ' ', ' ', ' ', ' ', ' ', ' '};
    start.latitude = 4950.352;
    start.longitude = -2401.558;
    start.elevation = 296.0;
    for (std::size_t j = 0; j < 4; ++j)
        start.record_head.bytes[LEMI4BINHEAD::e_factor_offset + j] = static_cast<std::uint8_t>(1 + 9 * (j / 2));
    HEADER_BLOCK block;
    for (auto _ : state) {
        build_header(block, start);
        benchmark::DoNotOptimize(block.bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildHeader)->Arg(lemi417_kind)->Arg(lemi424_kind);

} // namespace

} // namespace lemi::bench
