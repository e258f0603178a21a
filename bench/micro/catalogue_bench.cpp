// Ordering the catalogue of a large import: every file recognised, none recognised, one file
// dated before 1970 among them, and a set in which a fifth of the files have no time.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <string>
#include <vector>

#include "boundary/catalogue.h"

namespace lemi::bench {

namespace {

constexpr int stations = 40;

// Entries in an order a host might give them: names scattered, stations and days interleaved.
struct Entries {
    std::vector<std::string> names;
    std::vector<CatalogueEntry> list;
};

Entries entries(int count, bool recognised, bool some_without_time)
{
    Entries made;
    made.names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int scattered = static_cast<int>((static_cast<std::uint64_t>(i) * 7919u) % static_cast<std::uint64_t>(count));
        made.names.push_back(fmt::format("L{:03d}_{:06d}.b01", scattered % stations, scattered));
        CatalogueEntry entry;
        entry.name = made.names.back();
        if (recognised)
            entry.station = station_text(scattered % stations);
        entry.start_seconds = recognised && !(some_without_time && i % 5 == 0) ? 1672905600 + 86400 * (scattered / stations) : 0;
        made.list.push_back(entry);
    }
    return made;
}

void sort_copies(benchmark::State &state, const Entries &unsorted)
{
    std::vector<CatalogueEntry> work;
    for (auto _ : state) {
        work = unsorted.list;
        sort_catalogue(work);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(unsorted.list.size()));
}

void BM_CatalogueAllRecognised(benchmark::State &state)
{
    sort_copies(state, entries(static_cast<int>(state.range(0)), true, false));
}
BENCHMARK(BM_CatalogueAllRecognised)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A LEMI-424 file dated before 1970 has a negative start time: its station's files no longer
// compare consistently.
void BM_CatalogueOneBefore1970(benchmark::State &state)
{
    Entries made = entries(static_cast<int>(state.range(0)), true, false);
    made.list[made.list.size() / 2].start_seconds = -86400;
    sort_copies(state, made);
}
BENCHMARK(BM_CatalogueOneBefore1970)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CatalogueNoneRecognised(benchmark::State &state)
{
    sort_copies(state, entries(static_cast<int>(state.range(0)), false, false));
}
BENCHMARK(BM_CatalogueNoneRecognised)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CatalogueInconsistentOrder(benchmark::State &state)
{
    sort_copies(state, entries(static_cast<int>(state.range(0)), true, true));
}
BENCHMARK(BM_CatalogueInconsistentOrder)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace lemi::bench
