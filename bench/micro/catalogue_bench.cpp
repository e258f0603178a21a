// Ordering the catalogue of a large import: every file recognised, none recognised, one file
// dated before 1970 among them, and a set in which a fifth of the files have no time; and the
// memory a catalogue of a million names takes at its peak, built and ordered.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "boundary/catalogue.h"
#include "zel-bench/peak_memory.h"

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

// Lowers the peak of the resident set to the present one.
void reset_peak_resident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A million names of files that are not there: the catalogue holds them all, none recognised,
// and orders them. Reported: how far the resident set rose above what the host's own names took.
void BM_CatalogueMemoryForAMillionNames(benchmark::State &state)
{
    constexpr int count = 1000000;
    const std::string folder = (std::filesystem::temp_directory_path() / "lemi-catalogue-bench-absent").string();
    std::vector<std::string> names;
    std::vector<const char *> pointers;
    names.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i)
        names.push_back(fmt::format("L{:03d}_{:07d}.b01", i % stations, i * 7919u % count));
    for (const std::string &name : names)
        pointers.push_back(name.c_str());
    IMPORT_REQUEST request{};
    request.file_count = count;
    request.file_names = pointers.data();
    const auto path = std::make_unique<SystemPath>();
    std::uint64_t rise_kib = 0;
    for (auto _ : state) {
        reset_peak_resident();
        const std::uint64_t before = zel_bench::own_peak_kib();
        Catalogue catalogue;
        if (!build_catalogue(catalogue, request, folder, *path)) {
            state.SkipWithError("no memory for the catalogue");
            return;
        }
        sort_catalogue(catalogue.entries.items());
        rise_kib = zel_bench::own_peak_kib() - before;
    }
    state.counters["peak_MB"] = static_cast<double>(rise_kib) / 1024.0;
    state.counters["bytes_per_name"] = static_cast<double>(rise_kib) * 1024.0 / count;
}
BENCHMARK(BM_CatalogueMemoryForAMillionNames)->Iterations(1)->Unit(benchmark::kMillisecond);

// The ordering's own memory at its most: a million files of one station, some without a
// positive time, so that the whole catalogue goes through the tree.
void BM_CatalogueOrderingMemoryForAMillionTimesMixed(benchmark::State &state)
{
    Entries made = entries(1000000, true, true);
    for (CatalogueEntry &entry : made.list)
        entry.station = station_text(5);
    std::uint64_t rise_kib = 0;
    for (auto _ : state) {
        reset_peak_resident();
        const std::uint64_t before = zel_bench::own_peak_kib();
        sort_catalogue(made.list);
        rise_kib = zel_bench::own_peak_kib() - before;
    }
    state.counters["peak_MB"] = static_cast<double>(rise_kib) / 1024.0;
    state.counters["bytes_per_entry"] = static_cast<double>(rise_kib) * 1024.0 / 1000000.0;
}
BENCHMARK(BM_CatalogueOrderingMemoryForAMillionTimesMixed)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace lemi::bench
