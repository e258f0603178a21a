// A SeisComP-style day-file archive (SDS): ROOT/YEAR/NET/STA/CHAN.D/NET.STA.LOC.CHAN.D.YEAR.DOY,
// each file the miniSEED records of one stream for one UTC day. A recording is split at
// midnight, and each day file is put in place as soon as its day is complete. A day file that
// exists is appended to, unless it already holds any of the new seconds: then it is left as it
// was, the overlap reported, and the recording's other day files are written all the same.
#pragma once

#include "zel-host/import_log.h"
#include "zel-host/mseed_stream.h"
#include "zel-host/recording_files.h"
#include "zel-host/seed_channels.h"
#include "zel-host/seed_codes.h"

#include "zel/plugin_api.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zel_host {

// day: days since 1970-01-01.
std::filesystem::path sds_day_path(const std::filesystem::path &root, const StreamName &stream, std::int64_t day);

class SdsDayFile;

class SdsWriter {
  public:
    // station: the network, station and location codes of the streams. A day file that cannot
    // be written is reported in problems, one line each.
    SdsWriter(const std::filesystem::path &root, const Recording &recording, const StreamName &station,
              std::vector<std::string> &problems);
    SdsWriter(const SdsWriter &) = delete;
    SdsWriter &operator=(const SdsWriter &) = delete;
    ~SdsWriter();

    void add(const SampleRun &run);
    // Puts the last day files in place; every day file written for the recording.
    std::vector<std::filesystem::path> finish();

  private:
    // The day file a channel is writing, or none when it was refused.
    struct ChannelDay {
        std::optional<std::int64_t> day; // none before the first; days before 1970 are negative
        std::unique_ptr<SdsDayFile> file;
    };

    StreamName stream_name(std::size_t channel) const;
    void add_to_day(std::size_t channel, std::int64_t first_second, const float *values, std::size_t count);
    void open_day(std::size_t channel, std::int64_t day);
    void close_day(ChannelDay &open);
    void refuse(ChannelDay &open, const std::exception &problem);

    std::filesystem::path root_;
    StreamName station_;
    HeaderView header_;
    std::int64_t start_; // in full, as the header block's 32 bits may not hold it
    std::span<const SeedChannel> channels_;
    std::vector<std::string> &problems_;
    std::array<std::optional<MiniSeedStream>, ZEL_CHANNEL_COUNT> streams_;
    std::array<ChannelDay, ZEL_CHANNEL_COUNT> days_;
    std::vector<std::filesystem::path> written_;
    std::vector<float> samples_;
};

} // namespace zel_host
