// The files zel-host writes per recording, each written as the recording's samples arrive and
// put in place when the recording is complete. A writer that throws HostError is abandoned and
// its temporary removed.
#pragma once

#include "zel/plugin_api.h"
#include "zel-host/column_summary.h"
#include "zel-host/import_log.h"
#include "zel-host/output_file.h"

#include <array>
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
    RawWriter(const std::filesystem::path &path, const std::uint8_t *header_block, bool force);
    void add(const SampleRun &run);
    std::filesystem::path finish();

  private:
    std::filesystem::path path_;
    OutputFile file_;
};

// NAME.csv: an ISO 8601 time column in UTC (start plus one second per sample) and the
// channels: physical ones in nT and mV at the loggers' resolution, under names that carry the
// unit, E1..E4 only where the files hold them; or all seven as the plug-in delivered them, each
// float32 in its shortest exact form.
class CsvWriter {
  public:
    CsvWriter(const std::filesystem::path &path, const Recording &recording, bool physical, bool force);
    void add(const SampleRun &run);
    std::filesystem::path finish();

  private:
    void write_values(const float *row);
    void flush();

    std::filesystem::path path_;
    OutputFile file_;
    std::int64_t start_;
    bool physical_;
    std::array<ChannelView, ZEL_CHANNEL_COUNT> channels_;
    std::size_t channels_shown_;
    fmt::memory_buffer text_;
};

// NAME.png: the channels stacked over a UTC time axis, drawn from a bounded summary of the
// samples; in nT and mV, E1..E4 only where the files hold them, or all seven as delivered.
class PlotWriter {
  public:
    PlotWriter(const std::filesystem::path &path, const Recording &recording, bool physical, bool force);
    void add(const SampleRun &run);
    // Draws the recording as it ended.
    std::filesystem::path finish(const Recording &recording);

  private:
    std::filesystem::path path_;
    OutputFile file_;
    bool physical_;
    ColumnSummary summary_;
};

// How many of the channels, from Bx on, an output shows: without E1..E4 for physical values of
// files that hold none, since the zeros the plug-in delivers for them were never measured.
std::size_t channels_shown(const Recording &recording, bool physical);

// Releases what the drawing library keeps after the last picture.
void finish_plots();

} // namespace zel_host
