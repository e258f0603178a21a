// LEMI-424: one line to its values, and a whole file's lines to rows.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "lemi424/line.h"
#include "micro/bench_support.h"

namespace lemi::bench {

namespace {

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    for (std::size_t begin = 0, end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back(text.substr(begin, end - begin));
    return lines;
}

void BM_Lemi424LineToValues(benchmark::State &state)
{
    const std::vector<std::string> lines = lines_of(synth::recording_bytes(hour_of(synth::Logger::lemi424)));
    Lemi424Values values;
    std::size_t bytes = 0;
    for (auto _ : state)
        for (const std::string &line : lines) {
            benchmark::DoNotOptimize(read_lemi424_values(line, values));
            bytes += line.size() + 1;
        }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_Lemi424LineToValues);

// The first line of a file, with its field count and eight position fields.
void BM_Lemi424FirstLineWithPosition(benchmark::State &state)
{
    const std::vector<std::string> lines = lines_of(synth::recording_bytes(hour_of(synth::Logger::lemi424)));
    Lemi424Values values;
    Lemi424Position position;
    std::int32_t fields = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(read_lemi424_layout(lines.front(), values, position, fields));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Lemi424FirstLineWithPosition);

// One hour from memory: first line, header, and every line as rows to the sink.
void BM_Lemi424FileToRows(benchmark::State &state)
{
    ReaderBench reader(synth::Logger::lemi424);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.read_once());
    state.SetBytesProcessed(state.iterations() * reader.file_size());
    state.SetItemsProcessed(state.iterations() * synth::sample_count(hour_of(synth::Logger::lemi424)));
}
BENCHMARK(BM_Lemi424FileToRows);

} // namespace

} // namespace lemi::bench
