#include "micro/bench_support.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace lemi::bench {

namespace {

double sum_of_samples = 0.0;

extern "C" int32_t sum_samples(const float *rows, int32_t channel_count, int32_t sample_count)
{
    // Two values per block keep the calls observable without measuring the host.
    sum_of_samples += rows[0] + rows[channel_count * sample_count - 1];
    return 0;
}

extern "C" int32_t accept_header(const uint8_t *, char *) { return 0; }

} // namespace

RecordingOnDisk::RecordingOnDisk(const synth::LoggerFile &file)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lemi-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
    path_ = synth::write_recording_file(folder_, file).string();
}

RecordingOnDisk::~RecordingOnDisk()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::uintmax_t RecordingOnDisk::size() const { return std::filesystem::file_size(path_); }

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

ZEL_HOST summing_host()
{
    std::array<ZEL_HOST_FN, ZEL_HOST_SLOTS_REQUIRED> table{};
    table[ZEL_SLOT_PUT_HEADER - 1] = reinterpret_cast<ZEL_HOST_FN>(&accept_header);
    table[ZEL_SLOT_PUT_SAMPLES - 1] = reinterpret_cast<ZEL_HOST_FN>(&sum_samples);
    ZEL_HOST host;
    load_host_table(host, ZEL_INTERFACE_VERSION, table.data(), static_cast<std::int32_t>(table.size()));
    return host;
}

double samples_sum() { return sum_of_samples; }

std::unique_ptr<ReaderState> fresh_reader_state()
{
    auto state = std::make_unique<ReaderState>();
    reset_continuity(state->continuity);
    return state;
}

} // namespace lemi::bench
