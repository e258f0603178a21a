// The files zel-host writes per recording.
#pragma once

#include "zel-host/import_log.h"

#include <filesystem>

namespace zel_host {

// NAME.bin: the 2048-byte header block as received, then the accepted rows as little-endian
// float32, seven per row.
std::filesystem::path write_raw_recording(const std::filesystem::path &folder, const Recording &recording, bool force);

// NAME.csv: an ISO 8601 time column (start plus one second per sample) and the seven channels.
std::filesystem::path write_csv_recording(const std::filesystem::path &folder, const Recording &recording, bool force);

// NAME.png: the seven channels stacked over time, min and max per pixel column.
std::filesystem::path write_plot_recording(const std::filesystem::path &folder, const Recording &recording, bool force);
// Releases what the drawing library keeps after the last picture.
void finish_plots();

} // namespace zel_host
