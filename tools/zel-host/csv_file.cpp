/*
 * Collects CSV text in memory and passes it to the output file in pieces. The constructor puts in
 * the heading, add appends a line per sample, and finish comes last because it writes the
 * remaining text and commits the file.
 */
#include "common/civil_time.h"
#include "zel-host/physical_units.h"
#include "zel-host/recording_files.h"
#include "zel-host/thousandths.h"

#include <iterator>

namespace zel_host {
namespace {

constexpr std::size_t flush_size = 1 << 16;

} // namespace

CsvWriter::CsvWriter(const std::filesystem::path &path, const Recording &recording, bool physical, bool force)
    : path_(path), file_(path_, force), start_(recording.start), physical_(physical),
      channels_(recording.header.channels), channels_shown_(channels_shown(recording, physical))
{
    fmt::format_to(std::back_inserter(text_), "{}", physical_ ? "time_UTC" : "time");
    for (std::size_t c = 0; c < channels_shown_; ++c)
        if (physical_)
            fmt::format_to(std::back_inserter(text_), ",{}_{}", channels_[c].name, physical_unit(c));
        else
            fmt::format_to(std::back_inserter(text_), ",{}", channels_[c].name);
    text_.push_back('\n');
}

void CsvWriter::write_values(const float *row)
{
    // Raw values use fmt's shortest form that reads back as the same float.
    if (!physical_) {
        for (std::size_t c = 0; c < channels_shown_; ++c)
            fmt::format_to(std::back_inserter(text_), ",{}", row[c]);
        return;
    }
    for (std::size_t c = 0; c < channels_shown_; ++c) {
        text_.push_back(',');
        append_thousandths(text_, physical_value(row[c], c, channels_[c]));
    }
}

void CsvWriter::add(const SampleRun &run)
{
    char time[lemi::tools::iso8601_length];
    for (std::int32_t row = 0; row < run.count; ++row) {
        // Times are counted from the recording's start: row 5 of a run whose first is 100 gets
        // start + 105.
        lemi::tools::write_iso8601(time, start_ + run.first + row);
        text_.append(time, time + sizeof time);
        // Rows lie ZEL_CHANNEL_COUNT floats apart even when fewer channels are shown.
        write_values(run.rows + static_cast<std::ptrdiff_t>(row) * ZEL_CHANNEL_COUNT);
        text_.push_back('\n');
    }
    // Tested once per run, so the text can exceed 65536 bytes by up to one run's lines.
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
