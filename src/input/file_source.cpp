/*
 * Reads one regular file through the system's own calls, with one implementation for Windows and
 * one for POSIX behind the same methods. Opening first closes any file already held, then refuses
 * whatever is not a disk or regular file. Reading and rewinding need a successful open before
 * them. Reads loop until the whole count has arrived, because BufferedInput takes a short count
 * for the end of the data.
 */
#include "input/file_source.h"

#include <algorithm>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lemi {

#ifdef _WIN32

bool FileSource::open(const SystemPath &path)
{
    close();
    // Others may go on writing, renaming or deleting the file while it is read, as with any
    // file a program merely reads.
    HANDLE handle = CreateFileW(path.units.data(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    // Stored before the type check, so that close() releases the handle when the file is refused.
    handle_ = handle;
    // Pipes and devices would block or never end; only disk files are recordings.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        close();
        return false;
    }
    return true;
}

std::size_t FileSource::read(std::uint8_t *destination, std::size_t count)
{
    std::size_t total = 0;
    while (total < count) {
        // ReadFile counts in 32 bits; pieces of at most 1 GiB keep a larger size_t from being
        // truncated.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(count - total, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(static_cast<HANDLE>(handle_), destination + total, wanted, &got, nullptr) ||
            got == 0)
            break;
        total += got;
    }
    return total;
}

bool FileSource::rewind()
{
    LARGE_INTEGER start{};
    return SetFilePointerEx(static_cast<HANDLE>(handle_), start, nullptr, FILE_BEGIN) != 0;
}

void FileSource::close()
{
    if (handle_ != nullptr) {
        CloseHandle(static_cast<HANDLE>(handle_));
        handle_ = nullptr;
    }
}

#else

bool FileSource::open(const SystemPath &path)
{
    close();
    // Non-blocking, so that opening a FIFO returns at once; it is refused right after.
    const int descriptor = ::open(path.units.data(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    descriptor_ = descriptor;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close();
        return false;
    }
    // F_SETFL replaces the status flags as a whole, so they are read first and only O_NONBLOCK is
    // cleared.
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close();
        return false;
    }
    return true;
}

std::size_t FileSource::read(std::uint8_t *destination, std::size_t count)
{
    std::size_t total = 0;
    while (total < count) {
        // A signal can interrupt the call before any byte arrives. That case is retried, since
        // stopping there would look like the end of the file.
        const ssize_t got = ::read(descriptor_, destination + total, count - total);
        if (got > 0)
            total += static_cast<std::size_t>(got);
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    return total;
}

bool FileSource::rewind() { return lseek(descriptor_, 0, SEEK_SET) == 0; }

void FileSource::close()
{
    // Zero is a valid descriptor, so -1 marks the closed state.
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

#endif

} // namespace lemi
