// LEMI-424: one line to its values, an hour's lines through each vector path, and a whole
// file's lines to rows.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/buffered_input.h"
#include "lemi424/line.h"
#include "lemi424/line_layout.h"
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

// An hour's lines through a kept layout of each path the build and the processor hold, each
// line followed by the window a line from BufferedInput may be read in.
void BM_Lemi424LinesThroughLayout(benchmark::State &state)
{
    const auto level = static_cast<SimdLevel>(state.range(0));
    if (level > simd_level()) {
        state.SkipWithError("path not available here");
        return;
    }
    std::string windowed;
    std::vector<std::pair<std::size_t, std::size_t>> places;
    for (const std::string &line : lines_of(synth::recording_bytes(hour_of(synth::Logger::lemi424)))) {
        const std::string_view text = line.back() == '\r' ? std::string_view(line).substr(0, line.size() - 1) : line;
        places.emplace_back(windowed.size(), text.size());
        windowed += std::string(text) + std::string(BufferedInput::line_window, '\n');
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        LineLayout layout(level);
        Lemi424Values values;
        for (const auto &[at, size] : places) {
            std::int32_t fields = 0;
            benchmark::DoNotOptimize(layout.read({windowed.data() + at, size}, values, fields));
            bytes += size + 2;
        }
    }
    state.SetLabel(simd_level_name(level));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(places.size()));
}
BENCHMARK(BM_Lemi424LinesThroughLayout)->DenseRange(0, 3);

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
