#include "common/civil_time.h"
#include "zel-host/output_file.h"
#include "zel-host/recording_files.h"
#include "zel-host/row_clock.h"

#include <fmt/format.h>

#include <iterator>

namespace zel_host {
namespace {

constexpr std::size_t flush_size = 1 << 16;

void append_header_line(fmt::memory_buffer &text, const Recording &recording)
{
    fmt::format_to(std::back_inserter(text), "time");
    for (const ChannelView &channel : recording.header.channels)
        fmt::format_to(std::back_inserter(text), ",{}", channel.name);
    text.push_back('\n');
}

} // namespace

std::filesystem::path write_csv_recording(const std::filesystem::path &folder, const Recording &recording, bool force)
{
    const std::filesystem::path path = folder / (recording.name + ".csv");
    OutputFile out(path, force);
    fmt::memory_buffer text;
    append_header_line(text, recording);
    RowClock clock(recording);
    const std::int64_t start = recording.header.start_seconds;
    const std::size_t rows = recording.rows.size() / ZEL_CHANNEL_COUNT;
    char time[lemi::tools::iso8601_length];
    for (std::size_t row = 0; row < rows; ++row) {
        lemi::tools::write_iso8601(time, start + clock.offset(static_cast<std::int64_t>(row)));
        text.append(time, time + sizeof time);
        const float *values = recording.rows.data() + row * ZEL_CHANNEL_COUNT;
        for (int c = 0; c < ZEL_CHANNEL_COUNT; ++c)
            fmt::format_to(std::back_inserter(text), ",{}", values[c]);
        text.push_back('\n');
        if (text.size() >= flush_size) {
            out.write(text.data(), text.size());
            text.clear();
        }
    }
    out.write(text.data(), text.size());
    out.commit();
    return path;
}

} // namespace zel_host
