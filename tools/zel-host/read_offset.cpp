/*
 * Finds how far this process has read into a file by comparing the device and inode of its own
 * open descriptors with those of the file. identity_of() gets them from the path, and
 * read_offset() looks for them through /proc/self/fd.
 */
#include "zel-host/read_offset.h"

#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace zel_host {
namespace {

struct CloseDirectory {
    void operator()(DIR *directory) const { closedir(directory); }
};
using Directory = std::unique_ptr<DIR, CloseDirectory>;

std::optional<std::uint64_t> offset_if_on(int descriptor, const FileIdentity &file)
{
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || status.st_dev != file.device || status.st_ino != file.inode)
        return std::nullopt;
    // Asks for the offset without moving it.
    const off_t offset = lseek(descriptor, 0, SEEK_CUR);
    // lseek fails on a descriptor that cannot seek, such as a pipe.
    if (offset < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(offset);
}

} // namespace

std::optional<FileIdentity> identity_of(const std::string &path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

std::optional<std::uint64_t> read_offset(const FileIdentity &file)
{
    const Directory descriptors(opendir("/proc/self/fd"));
    if (!descriptors)
        return std::nullopt;
    std::optional<std::uint64_t> largest;
    while (const dirent *entry = readdir(descriptors.get())) {
        char *end = nullptr;
        const long descriptor = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which are not numbers, and the descriptor that this directory
        // listing itself holds.
        if (end == entry->d_name || *end != '\0' || descriptor == dirfd(descriptors.get()))
            continue;
        const std::optional<std::uint64_t> offset = offset_if_on(static_cast<int>(descriptor), file);
        // A file may be open more than once; the descriptor furthest on counts.
        if (offset && (!largest || *offset > *largest))
            largest = offset;
    }
    return largest;
}

} // namespace zel_host
