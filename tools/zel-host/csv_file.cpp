#include "common/civil_time.h"
#include "zel-host/recording_files.h"

#include <iterator>

namespace zel_host {
namespace {

constexpr std::size_t flush_size = 1 << 16;

} // namespace

CsvWriter::CsvWriter(const std::filesystem::path &folder, const Recording &recording, bool force)
    : path_(folder / (recording.name + ".csv")), file_(path_, force), start_(recording.header.start_seconds)
{
    fmt::format_to(std::back_inserter(text_), "time");
    for (const ChannelView &channel : recording.header.channels)
        fmt::format_to(std::back_inserter(text_), ",{}", channel.name);
    text_.push_back('\n');
}

void CsvWriter::add(const SampleRun &run)
{
    char time[lemi::tools::iso8601_length];
    for (std::int32_t row = 0; row < run.count; ++row) {
        lemi::tools::write_iso8601(time, start_ + run.first + row);
        text_.append(time, time + sizeof time);
        const float *values = run.rows + static_cast<std::ptrdiff_t>(row) * ZEL_CHANNEL_COUNT;
        for (int c = 0; c < ZEL_CHANNEL_COUNT; ++c)
            fmt::format_to(std::back_inserter(text_), ",{}", values[c]);
        text_.push_back('\n');
    }
    if (text_.size() >= flush_size)
        flush();
}

void CsvWriter::flush()
{
    file_.write(text_.data(), text_.size());
    text_.clear();
}

std::filesystem::path CsvWriter::finish()
{
    flush();
    file_.commit();
    return path_;
}

} // namespace zel_host
