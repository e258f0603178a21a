/*
 * Splits a recording into one miniSEED stream per channel and joins them in a single file. Each
 * run passed to add is converted channel by channel into a shared buffer and packed at once.
 * finish must come last: without it the file is not committed under its name.
 */
#include "zel-host/mseed_writer.h"

namespace zel_host {

MseedWriter::MseedWriter(const std::filesystem::path &path, const Recording &recording, const StreamName &station,
                         bool force)
    : path_(path), file_(path_, force), header_(recording.header), start_(recording.start),
      channels_(seed_channels(recording)), samples_(ZEL_MAX_BLOCK_SAMPLES)
{
    buffer_records(file_.stream());
    for (std::size_t k = 0; k < channels_.size(); ++k) {
        StreamName name = station;
        name.channel = channels_[k].code;
        std::FILE *sink = file_.stream();
        if (k > 0)
            sink = spools_[k].emplace(path_.parent_path()).stream();
        streams_[k].emplace(name, sink);
    }
}

void MseedWriter::add(const SampleRun &run)
{
    const std::int64_t first = start_ + run.first;
    for (std::size_t k = 0; k < channels_.size(); ++k) {
        physical_samples(run, channels_[k], header_, samples_.data());
        streams_[k]->add(first, samples_.data(), static_cast<std::size_t>(run.count));
    }
}

std::filesystem::path MseedWriter::finish()
{
    // The partly filled last records must reach their sinks before the spools are copied.
    for (std::size_t k = 0; k < channels_.size(); ++k)
        streams_[k]->flush();
    // Starts at 1, as the first channel's records are already in the file.
    for (std::size_t k = 1; k < channels_.size(); ++k)
        spools_[k]->append_to(file_);
    file_.commit();
    return path_;
}

} // namespace zel_host
