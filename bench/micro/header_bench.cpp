// The header block of a new recording, built from scratch.
#include <benchmark/benchmark.h>

#include "header/header_block.h"

namespace lemi::bench {

namespace {

void BM_BuildHeader(benchmark::State &state)
{
    RecordingStart start;
    start.kind = state.range(0) == 0 ? FileKind::lemi417 : FileKind::lemi424;
    start.start_seconds = 1672905600;
    start.station = {'1', '2', ' ', ' ', ' ', ' ', ' ', ' '};
    start.latitude = 4950.352;
    start.longitude = -2401.558;
    start.elevation = 296.0;
    start.electric_factors = {1.0f, 1.0f, 10.0f, 10.0f};
    HeaderBlock block;
    // The start values are filled in once, outside the loop, so the measured time is that of
    // build_header writing into the same block.
    for (auto _ : state) {
        build_header(block, start);
        benchmark::DoNotOptimize(block.bytes.data());
        // Makes the compiler treat the block's bytes as read, so it cannot drop the stores of a
        // header that nothing uses.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildHeader)->Arg(0)->Arg(1); // LEMI-417, LEMI-424

} // namespace

} // namespace lemi::bench
