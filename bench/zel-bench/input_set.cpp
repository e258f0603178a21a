/*
 * Produces the files a benchmark run imports and sorts a folder's files by logger kind. The
 * generators derive their recordings from one fixed seed and one station with gains, and write
 * them into a folder the caller has already created; only the survey's files are also flushed and
 * dropped from the page cache. The scan then turns a folder, generated or given by the user, into
 * one entry per kind with its names and total bytes. The scratch folder owns its directory on disk
 * and deletes it with everything in it when the object goes away.
 */
#include "zel-bench/input_set.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

#include "lemi-synth/synth.h"

namespace zel_bench {

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t survey_seed = 7;
constexpr std::int64_t seconds_per_day = 86400;

// Gains on the electric channels, so that the factor multiplication is measured too.
lemi::synth::Station bench_station()
{
    lemi::synth::Station station = lemi::synth::numbered_stations(1, 12, survey_seed).front();
    station.e_factors = {1, 1, 10, 10};
    return station;
}

// Compares the last four characters without regard to ASCII case, so "A.TXT" counts as text. The
// length test comes first because size() - 4 would wrap around for a shorter name and substr would
// throw.
bool is_text_name(const std::string &name)
{
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return tail == ".txt";
}

void add_file(KindFiles &kind, const fs::directory_entry &entry)
{
    kind.names.push_back(entry.path().filename().string());
    kind.bytes += entry.file_size();
}

// Written to disk and dropped from the page cache, so that the first round reads the file as a
// recording is read from disk and the cache then holds it as it holds such files.
void settle(const fs::path &file)
{
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw std::runtime_error("cannot open " + file.string());
    // fsync has to come first: POSIX_FADV_DONTNEED leaves pages that are not yet written out in
    // the cache. Offset 0 with length 0 covers the whole file.
    const bool settled = fsync(descriptor) == 0 && posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED) == 0;
    close(descriptor);
    if (!settled)
        throw std::runtime_error("cannot write out " + file.string());
}

} // namespace

ScratchFolder::ScratchFolder()
{
    std::string pattern = (fs::temp_directory_path() / "zel-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a folder in " + fs::temp_directory_path().string());
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ignored);
}

void generate_survey(const fs::path &folder, int days)
{
    lemi::synth::SurveyPlan survey;
    survey.lemi417_stations = {bench_station()};
    survey.lemi424 = true;
    survey.lemi424_site = bench_station();
    survey.days = days;
    survey.seed = survey_seed;
    for (const lemi::synth::LoggerFile &file : lemi::synth::plan_survey(survey))
        lemi::synth::write_recording_file(folder, file);
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        settle(entry.path());
}

void generate_long_files(const fs::path &folder, int days)
{
    for (const auto logger : {lemi::synth::Logger::lemi417, lemi::synth::Logger::lemi424}) {
        lemi::synth::LoggerFile file;
        file.logger = logger;
        file.station = bench_station();
        file.start = lemi::synth::SurveyPlan{}.start;
        // The constant is 64-bit, so the product is too: 10 days give 864000 seconds.
        file.seconds = days * seconds_per_day;
        file.seed = survey_seed;
        lemi::synth::write_recording_file(folder, file);
    }
}

std::vector<KindFiles> scan_inputs(const fs::path &folder)
{
    KindFiles lemi417{"LEMI-417", false, folder, {}, 0};
    KindFiles lemi424{"LEMI-424", true, folder, {}, 0};
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            add_file(is_text_name(entry.path().filename().string()) ? lemi424 : lemi417, entry);
    std::vector<KindFiles> kinds;
    for (KindFiles *kind : {&lemi417, &lemi424}) {
        // Directory order is unspecified; sorting gives each run the same order of files.
        std::sort(kind->names.begin(), kind->names.end());
        // A kind without files is left out, so an empty folder gives an empty vector. LEMI-417
        // comes before LEMI-424 when both are present.
        if (!kind->names.empty())
            kinds.push_back(std::move(*kind));
    }
    return kinds;
}

} // namespace zel_bench
