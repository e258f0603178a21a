/*
 * Splits each channel's samples at UTC midnight and writes the pieces to day files.
 * SdsWriter::add() converts a run to physical values, add_to_day() changes files when the day
 * changes, and SdsDayFile hands the samples to the channel's MiniSeedStream, which is restarted on
 * each new file. A HostError from a day file goes to problems_ and ends only that channel's day.
 * finish() must be called to commit the files still open.
 */
#include "zel-host/sds_archive.h"

#include "common/civil_time.h"
#include "zel-host/host_error.h"
#include "zel-host/mseed_coverage.h"
#include "zel-host/mseed_stream.h"
#include "zel-host/output_file.h"
#include "zel-host/record_spool.h"

#include <fmt/format.h>
#include <libmseed.h>

#include <algorithm>
#include <cstdio>

namespace zel_host {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t seconds_per_day = 86400;
constexpr std::int32_t last_sequence_number = 999999;

// The header's start is unsigned, so no sample lies before 1970.
// Days before 1970 count down from -1, so that a day always starts at its midnight.
std::int64_t day_of(std::int64_t seconds)
{
    // Division rounds toward zero, so negative seconds are shifted first: -1 and -86400 both give
    // -1, and -86401 gives -2.
    return (seconds < 0 ? seconds - (seconds_per_day - 1) : seconds) / seconds_per_day;
}

std::string time_text(std::int64_t microseconds)
{
    return lemi::tools::iso8601(microseconds / HPTMODULUS);
}

MseedCoverage coverage_of(const fs::path &path, bool exists)
{
    return exists ? read_coverage(path) : MseedCoverage{};
}

// The path, once its folder exists.
const fs::path &in_its_folder(const fs::path &path)
{
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error)
        throw HostError("cannot create the folder " + path.parent_path().string() + ": " + error.message());
    return path;
}

bool file_exists(const fs::path &path)
{
    std::error_code error;
    // This overload does not throw; a path that cannot be examined counts as missing.
    return fs::exists(path, error);
}

} // namespace

// One stream's day file: what it held before, then the new records, put in place when the day
// is complete. The channel's stream writes into it while it is open.
class SdsDayFile {
  public:
    // Members are built in declaration order: the folder is made before the path is examined, and
    // the old coverage is read before the output is opened. existed_ is also the force argument of
    // OutputFile, as an existing file is to be replaced by its extended copy.
    SdsDayFile(const fs::path &path, MiniSeedStream &stream)
        : path_(in_its_folder(path)), existed_(file_exists(path)), existing_(coverage_of(path, existed_)),
          file_(path, existed_), stream_(stream)
    {
        if (existed_)
            copy_existing();
        // Numbering continues from the old records and wraps: 41 is followed by 42, and 999999 by
        // 1.
        stream_.restart(file_.stream(), existing_.last_sequence % last_sequence_number + 1);
    }

    void add(std::int64_t first_second, const float *values, std::size_t count)
    {
        // Both ends are inclusive: 60 samples from second 100 end at 159.
        const std::int64_t last_second = first_second + static_cast<std::int64_t>(count) - 1;
        if (const RecordSpan *held = existing_.overlap(MS_EPOCH2HPTIME(first_second), MS_EPOCH2HPTIME(last_second)))
            throw HostError(fmt::format("{} holds samples from {} to {}, which the new ones from {} would overlap; the "
                                        "file is left as it was",
                                        path_.string(), time_text(held->first), time_text(held->last),
                                        lemi::tools::iso8601(first_second)));
        stream_.add(first_second, values, count);
    }

    fs::path finish()
    {
        // Samples still held by the stream must reach the file before it is committed.
        stream_.flush();
        file_.commit();
        return path_;
    }

  private:
    void copy_existing()
    {
        // path_ still names the old file here, since the new one takes its place only at the
        // commit.
        std::FILE *original = std::fopen(path_.c_str(), "rb");
        const bool copied = original != nullptr && copy_stream(original, file_);
        if (original != nullptr)
            std::fclose(original);
        if (!copied)
            throw HostError("cannot read " + path_.string() + " to append to it");
    }

    fs::path path_;
    bool existed_;
    MseedCoverage existing_;
    OutputFile file_;
    MiniSeedStream &stream_;
};

fs::path sds_day_path(const fs::path &root, const StreamName &stream, std::int64_t day)
{
    const std::int64_t year = lemi::tools::civil_from_seconds(day * seconds_per_day).year;
    // The added 1 makes 1 January day 001: for 1 February 1970, day 31, this gives 31 - 0 + 1 =
    // 32.
    const std::int64_t day_of_year = day - lemi::tools::seconds_from_civil({.year = year}) / seconds_per_day + 1;
    const std::string folder = fmt::format("{}/{}/{}/{}.D", year, stream.network, stream.station, stream.channel);
    const std::string name = fmt::format("{}.{}.{}.{}.D.{}.{:03d}", stream.network, stream.station, stream.location,
                                         stream.channel, year, day_of_year);
    return root / folder / name;
}

SdsWriter::SdsWriter(const fs::path &root, const Recording &recording, const StreamName &station,
                     std::vector<std::string> &problems)
    : root_(root), station_(station), header_(recording.header), start_(recording.start),
      channels_(seed_channels(recording)),
      problems_(problems), samples_(ZEL_MAX_BLOCK_SAMPLES)
{
    // The streams have no file yet; the first day file of each channel restarts its stream on one.
    for (std::size_t k = 0; k < channels_.size(); ++k)
        streams_[k].emplace(stream_name(k), nullptr);
}

StreamName SdsWriter::stream_name(std::size_t channel) const
{
    StreamName name = station_;
    name.channel = channels_[channel].code;
    return name;
}

// Defined here, where SdsDayFile is complete, because unique_ptr needs the full type to delete it.
SdsWriter::~SdsWriter() = default;

void SdsWriter::add(const SampleRun &run)
{
    const std::int64_t first = start_ + run.first;
    const auto count = static_cast<std::size_t>(run.count);
    for (std::size_t k = 0; k < channels_.size(); ++k) {
        physical_samples(run, channels_[k], header_, samples_.data());
        for (std::size_t done = 0; done < count;) {
            const std::int64_t second = first + static_cast<std::int64_t>(done);
            const std::int64_t midnight = (day_of(second) + 1) * seconds_per_day;
            // Ten samples that start four seconds before midnight become a piece of four and a
            // piece of six.
            const std::size_t piece = std::min<std::size_t>(count - done, static_cast<std::size_t>(midnight - second));
            add_to_day(k, second, samples_.data() + done, piece);
            done += piece;
        }
    }
}

void SdsWriter::add_to_day(std::size_t channel, std::int64_t first_second, const float *values, std::size_t count)
{
    ChannelDay &open = days_[channel];
    // The day is empty before the first samples and so differs from any number, which makes the
    // first piece open a file.
    if (open.day != day_of(first_second))
        open_day(channel, day_of(first_second));
    // A refused day keeps its number but has no file, so the rest of its samples are passed over
    // without another attempt or report.
    if (open.file == nullptr)
        return;
    try {
        open.file->add(first_second, values, count);
    } catch (const HostError &problem) {
        refuse(open, problem);
    }
}

void SdsWriter::open_day(std::size_t channel, std::int64_t day)
{
    ChannelDay &open = days_[channel];
    // The old file must be finished first: opening the new one restarts the stream they share.
    close_day(open);
    // Set before the opening is tried, so that a failure marks this day as refused.
    open.day = day;
    try {
        open.file = std::make_unique<SdsDayFile>(sds_day_path(root_, stream_name(channel), day), *streams_[channel]);
    } catch (const HostError &problem) {
        refuse(open, problem);
    }
}

void SdsWriter::close_day(ChannelDay &open)
{
    if (open.file == nullptr)
        return;
    try {
        // When finish() throws, the path is not added to written_.
        written_.push_back(open.file->finish());
    } catch (const HostError &problem) {
        problems_.emplace_back(problem.what());
    }
    open.file.reset();
}

// The day file's temporary goes with it, so the archive keeps the file as it was; the samples
// its stream still holds are dropped when the stream moves on to the next day's file.
void SdsWriter::refuse(ChannelDay &open, const std::exception &problem)
{
    open.file.reset();
    problems_.emplace_back(problem.what());
}

std::vector<fs::path> SdsWriter::finish()
{
    for (ChannelDay &open : days_)
        close_day(open);
    return written_;
}

} // namespace zel_host
