/*
 * Gives the fuzz targets their failure report, their files on disk and their checks of
 * host-visible data. Broken checks and failed file operations alike end in require, which stops
 * the process, so callers get no error codes to handle; only the removal of files and of the
 * folder ignores failure. The block checks take bare pointers and read the full fixed sizes, so
 * the memory behind them must be that large.
 */
#include "fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "zel/plugin_api.h"

namespace lemi::fuzz {

void require(bool condition, const char *rule)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken rule: %s\n", rule);
    // abort runs no destructors of static objects, so the temporary folder and the files in it
    // stay behind after a broken rule.
    std::abort();
}

// Plain == would take 0.0 and -0.0 as equal and a NaN as different from itself.
bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

FuzzFolder &FuzzFolder::instance()
{
    // The folder is made on the first call and removed when the process exits normally.
    static FuzzFolder folder;
    return folder;
}

namespace {

// TMPDIR when set; otherwise memory-backed /dev/shm where there is one, since every input
// writes its files anew and a disk folder would slow the runs several times over.
std::string temporary_root()
{
    const char *base = std::getenv("TMPDIR");
    if (base != nullptr && *base != '\0')
        return base;
    // Making an entry in a folder needs both write and search permission.
    return access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp";
}

} // namespace

FuzzFolder::FuzzFolder()
{
    std::string pattern = temporary_root() + "/zel-fuzz-XXXXXX";
    // mkdtemp replaces the six X in place, so pattern holds the real folder name only after this
    // call.
    require(mkdtemp(pattern.data()) != nullptr, "a private temporary folder can be made");
    path_ = pattern;
}

FuzzFolder::~FuzzFolder()
{
    std::error_code ignored;
    // The overload with an error code reports failure without throwing a filesystem error out of
    // the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string FuzzFolder::path_of(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string FuzzFolder::write(std::string_view name, Bytes bytes) const
{
    const std::string file = path_of(name);
    // O_TRUNC matters when a name is used again: a shorter input must not keep the tail of a
    // longer one.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    require(descriptor >= 0, "a fuzz input file can be created");
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked: if 4 of 10 go out, the next turn sends 6 from
        // offset 4.
        const ssize_t got = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        require(got > 0, "a fuzz input file can be written");
        written += static_cast<std::size_t>(got);
    }
    ::close(descriptor);
    return file;
}

void FuzzFolder::remove(std::string_view name) const { ::unlink(path_of(name).c_str()); }

// The count includes the descriptor that opendir itself holds, so it is useful for comparing two
// calls, not as an absolute number.
int open_descriptor_count()
{
    DIR *folder = opendir("/proc/self/fd");
    require(folder != nullptr, "/proc/self/fd can be listed");
    int count = 0;
    while (const dirent *entry = readdir(folder))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(folder);
    return count;
}

std::uint8_t InputBytes::next()
{
    if (bytes_.empty())
        return 0;
    const std::uint8_t byte = bytes_.front();
    bytes_ = bytes_.subspan(1);
    return byte;
}

Bytes InputBytes::take_until(std::string_view separator)
{
    const auto *begin = reinterpret_cast<const std::uint8_t *>(separator.data());
    const auto found = std::search(bytes_.begin(), bytes_.end(), begin, begin + separator.size());
    const Bytes taken = bytes_.first(static_cast<std::size_t>(found - bytes_.begin()));
    // Without a match, taken is the whole rest and adding the separator's length would pass the
    // end; min then leaves an empty span.
    bytes_ = bytes_.subspan(std::min(bytes_.size(), taken.size() + separator.size()));
    return taken;
}

void check_header_block(const std::uint8_t *header)
{
    require(header != nullptr, "a header block is handed over");
    require(std::memcmp(header, "<ATEXHG>", 8) == 0, "a header block starts with <ATEXHG>");
    require(std::memcmp(header + ZEL_HEADER_BLOCK_SIZE - 2, "$$", 2) == 0, "a header block ends with $$");
}

void check_sample_block(const float *rows, std::int32_t channel_count, std::int32_t sample_count)
{
    require(rows != nullptr, "a sample block is handed over");
    require(channel_count == ZEL_CHANNEL_COUNT, "a sample block has 7 channels");
    // The counts are checked before they size the read: a negative one would turn into a huge
    // unsigned number.
    require(sample_count >= 1 && sample_count <= ZEL_MAX_BLOCK_SAMPLES, "a sample block has 1 to 960 rows");
    const auto values = static_cast<std::size_t>(channel_count) * static_cast<std::size_t>(sample_count);
    require(std::all_of(rows, rows + values, [](float v) { return std::isfinite(v); }),
            "every sample value is finite");
}

void check_name_buffer(const char *name)
{
    require(name != nullptr, "a recording-name buffer is handed over");
    require(std::all_of(name, name + ZEL_RECORDING_NAME_SIZE, [](char c) { return c == ' '; }),
            "the recording-name buffer arrives as 512 blanks");
}

} // namespace lemi::fuzz
