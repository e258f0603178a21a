// The files zel-host writes per recording, each written as the recording's samples arrive and
// put in place when the recording is complete. A writer that throws HostError is abandoned and
// its temporary removed.
#pragma once

#include "zel/plugin_api.h"
#include "zel-host/column_summary.h"
#include "zel-host/import_log.h"
#include "zel-host/output_file.h"

#include <cstdint>
#include <filesystem>

#include <fmt/format.h>

namespace zel_host {

// A run of accepted samples: `count` rows of ZEL_CHANNEL_COUNT values, the first one `first`
// seconds after the recording's start.
struct SampleRun {
    std::int64_t first = 0;
    const float *rows = nullptr;
    std::int32_t count = 0;
};

// NAME.bin: the 2048-byte header block as received, then the accepted rows as little-endian
// float32, seven per row.
class RawWriter {
  public:
    RawWriter(const std::filesystem::path &folder, const Recording &recording, const std::uint8_t *header_block,
              bool force);
    void add(const SampleRun &run);
    std::filesystem::path finish();

  private:
    std::filesystem::path path_;
    OutputFile file_;
};

// NAME.csv: an ISO 8601 time column (start plus one second per sample) and the seven channels.
class CsvWriter {
  public:
    CsvWriter(const std::filesystem::path &folder, const Recording &recording, bool force);
    void add(const SampleRun &run);
    std::filesystem::path finish();

  private:
    void flush();

    std::filesystem::path path_;
    OutputFile file_;
    std::int64_t start_;
    fmt::memory_buffer text_;
};

// NAME.png: the seven channels stacked over time, drawn from a bounded summary of the samples.
class PlotWriter {
  public:
    PlotWriter(const std::filesystem::path &folder, const Recording &recording, bool force);
    void add(const SampleRun &run);
    // Draws the recording as it ended.
    std::filesystem::path finish(const Recording &recording);

  private:
    std::filesystem::path path_;
    OutputFile file_;
    ColumnSummary summary_;
};

// Releases what the drawing library keeps after the last picture.
void finish_plots();

} // namespace zel_host
