// What the micro-benchmarks share: generated recordings in memory, read by the reader into a
// sink that keeps only the sizes of the blocks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lemi-synth/synth.h"
#include "reader/recording_reader.h"
#include "support/test_sink.h"

namespace lemi::bench {

// One hour of one station, as the survey writes it.
synth::LoggerFile hour_of(synth::Logger logger);

// The reader's state, the sink and the bytes of one file, read again and again.
class ReaderBench {
  public:
    explicit ReaderBench(synth::Logger logger);

    // Reads the file as the first of an import; gives the number of blocks the sink received.
    std::size_t read_once();
    std::int64_t file_size() const { return static_cast<std::int64_t>(bytes_.size()); }

  private:
    FileKind kind_;
    std::string bytes_;
    std::unique_ptr<ReaderState> state_;
    test::TestSink sink_;
};

} // namespace lemi::bench
