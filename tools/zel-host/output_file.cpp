/*
 * Writes output under a hidden temporary name and gives it the final name when complete. An
 * OutputFile is constructed, written to and then committed; destroyed without a commit, it removes
 * its temporary file. The temporary name is registered while the file exists, and interruptions
 * are held wherever file and registration change together.
 */
#include "zel-host/output_file.h"

#include "zel-host/host_error.h"
#include "zel-host/interruption.h"

#include <cerrno>
#include <cstring>
#include <stdlib.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace zel_host {
namespace {

namespace fs = std::filesystem;

std::string reason()
{
    return std::strerror(errno);
}

// Opens a fresh temporary file beside `path`; returns its name through `name`. Called with
// interruptions held, so that the caller can register the name before one removes it.
std::FILE *open_temporary(const fs::path &path, fs::path &name)
{
    // For a.csv the pattern is .a.csv.XXXXXX, whose last six characters mkstemp replaces in place.
    // Being in the same folder, the file can later be renamed or linked without crossing file
    // systems.
    std::string hidden = path.filename().string();
    hidden.insert(hidden.begin(), '.');
    hidden.append(".XXXXXX");
    std::string pattern = (path.parent_path() / hidden).string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        return nullptr;
    name = pattern;
    // mkstemp makes the file private; an output file gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    std::FILE *file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        close(descriptor);
        unlink(pattern.c_str());
    }
    return file;
}

// link() refuses an existing name, so a file that appeared meanwhile is not overwritten either;
// on a file system without hard links the name is checked first instead.
bool place(const fs::path &temporary, const fs::path &path, bool overwrite)
{
    if (overwrite)
        return std::rename(temporary.c_str(), path.c_str()) == 0;
    if (link(temporary.c_str(), path.c_str()) == 0) {
        // The file now has both names; dropping the temporary one leaves the final one.
        unlink(temporary.c_str());
        return true;
    }
    if (errno == EEXIST || access(path.c_str(), F_OK) == 0) {
        // Set also when link failed for another reason, as commit chooses its message by this
        // value.
        errno = EEXIST;
        return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

OutputFile::OutputFile(const fs::path &path, bool overwrite) : path_(path), overwrite_(overwrite)
{
    std::error_code error;
    // An early refusal before any work is done; place tests again at the commit.
    if (!overwrite && fs::exists(path, error))
        throw OutputExists(path.string() + " exists; not overwritten (use --force)");
    const InterruptionsHeld held;
    file_ = open_temporary(path, temporary_);
    if (file_ == nullptr)
        throw HostError("cannot create a file in " + path.parent_path().string() + ": " + reason());
    try {
        track_temporary(temporary_.c_str());
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the file is
        // removed here.
        discard();
        throw;
    }
}

OutputFile::~OutputFile()
{
    // Null after a commit, successful or not, which leaves nothing to discard.
    if (file_ != nullptr) {
        const InterruptionsHeld held;
        discard();
    }
}

void OutputFile::discard()
{
    std::fclose(file_);
    file_ = nullptr;
    unlink(temporary_.c_str());
    forget_temporary(temporary_.c_str());
}

void OutputFile::write(const void *data, std::size_t size)
{
    // A failed write is not reported here; it stays in the stream's error flag, which commit
    // tests.
    std::fwrite(data, 1, size, file_);
}

// The error flag is read before fclose, after which the stream may not be used, and errno is saved
// before later calls can change it. The file is placed only if writing and closing both succeeded.
// Both the temporary file and its registration are gone before an exception is thrown.
void OutputFile::commit()
{
    const InterruptionsHeld held;
    const bool written = std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    const int close_failure = errno;
    file_ = nullptr;
    const bool placed = written && closed && place(temporary_, path_, overwrite_);
    const int place_failure = errno;
    if (!placed)
        unlink(temporary_.c_str());
    forget_temporary(temporary_.c_str());
    if (!written || !closed)
        throw HostError("cannot write " + path_.string() + ": " + std::strerror(close_failure));
    if (!placed)
        throw HostError(place_failure == EEXIST ? path_.string() + " exists; not overwritten (use --force)"
                                                : "cannot create " + path_.string() + ": " + std::strerror(place_failure));
}

// Creates the folder with its parents if needed, then tries out a real file in it, so that a
// folder that cannot be written to is found before any output is made.
void prepare_output_folder(const fs::path &folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder))
        throw HostError("cannot write to the output folder " + folder.string() + ": " +
                        (error ? error.message() : "not a folder"));
    // The probe is not registered as a temporary, so interruptions stay held until it is removed.
    const InterruptionsHeld held;
    fs::path probe;
    std::FILE *file = open_temporary(folder / "zel-host-probe", probe);
    if (file == nullptr)
        throw HostError("cannot write to the output folder " + folder.string() + ": " + reason());
    std::fclose(file);
    unlink(probe.c_str());
}

} // namespace zel_host
