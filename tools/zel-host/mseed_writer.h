// NAME.mseed: a recording as miniSEED, each channel's records contiguous, in the order LFN,
// LFE, LFZ, LQN, LQE, LQ1, LQ2. The first channel's records go straight into the file, the
// others wait in spools until the recording is complete.
#pragma once

#include "zel-host/import_log.h"
#include "zel-host/mseed_stream.h"
#include "zel-host/output_file.h"
#include "zel-host/record_spool.h"
#include "zel-host/recording_files.h"
#include "zel-host/seed_channels.h"

#include "zel/plugin_api.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace zel_host {

class MseedWriter {
  public:
    // station: the network, station and location codes of the streams; each channel adds its own.
    MseedWriter(const std::filesystem::path &path, const Recording &recording, const StreamName &station,
                bool force);
    void add(const SampleRun &run);
    std::filesystem::path finish();

  private:
    std::filesystem::path path_;
    OutputFile file_;
    HeaderView header_;
    std::int64_t start_; // in full, as the header block's 32 bits may not hold it
    std::span<const SeedChannel> channels_;
    std::array<std::optional<RecordSpool>, ZEL_CHANNEL_COUNT> spools_;
    std::array<std::optional<MiniSeedStream>, ZEL_CHANNEL_COUNT> streams_;
    std::vector<float> samples_;
};

} // namespace zel_host
