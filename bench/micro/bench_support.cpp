/*
 * Generates one synthetic hour of a logger's recording in memory and replays those same bytes
 * through the reader, so that no file access enters the timings.
 */
#include "micro/bench_support.h"

#include "boundary/formats.h"
#include "input/memory_source.h"

namespace lemi::bench {

synth::LoggerFile hour_of(synth::Logger logger)
{
    synth::LoggerFile file;
    file.logger = logger;
    file.station = synth::numbered_stations(1, 12, 7).front();
    file.station.e_factors = {1, 1, 10, 10};
    file.start = synth::SurveyPlan{}.start;
    file.seconds = 3600;
    return file;
}

ReaderBench::ReaderBench(synth::Logger logger)
    : kind_(logger == synth::Logger::lemi424 ? FileKind::lemi424 : FileKind::lemi417),
      bytes_(synth::recording_bytes(hour_of(logger))), state_(std::make_unique<ReaderState>())
{
    sink_.keep_rows = false;
}

std::size_t ReaderBench::read_once()
{
    sink_.calls.clear();
    // State and sink outlive a pass, so both are reset; without the clear, the returned count
    // would add up over passes.
    state_->continuity = {};
    MemorySource source({reinterpret_cast<const std::uint8_t *>(bytes_.data()), bytes_.size()});
    read_recording(source, kind_, sink_, *state_);
    return sink_.calls.size();
}

} // namespace lemi::bench
