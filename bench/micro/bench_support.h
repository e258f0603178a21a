// What the micro-benchmarks share: generated recordings on disk, and a host table whose
// put_samples keeps nothing but a running sum.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "boundary/host_table.h"
#include "lemi-synth/synth.h"
#include "reader/recording_reader.h"

namespace lemi::bench {

// A generated file in a private folder, removed with it.
class RecordingOnDisk {
  public:
    explicit RecordingOnDisk(const synth::LoggerFile &file);
    RecordingOnDisk(const RecordingOnDisk &) = delete;
    RecordingOnDisk &operator=(const RecordingOnDisk &) = delete;
    ~RecordingOnDisk();

    const std::string &path() const { return path_; }
    std::uintmax_t size() const;

  private:
    std::filesystem::path folder_;
    std::string path_;
};

// One hour of one station, as the survey writes it.
synth::LoggerFile hour_of(synth::Logger logger);

ZEL_HOST summing_host();
// What the summing host's put_samples has seen so far.
double samples_sum();

std::unique_ptr<ReaderState> fresh_reader_state();

} // namespace lemi::bench
