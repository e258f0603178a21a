/*
 * Finds the reason a path could not be read by trying stat, the file type and an open in turn; the
 * first step that fails gives the answer, and a file that passes them all is blamed on its
 * content.
 */
#include "zel-host/file_check.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel_host {
namespace {

std::string failure_reason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "no such file";
    case EACCES:
    case EPERM:
        return "permission denied";
    case ENAMETOOLONG:
        return "path too long";
    default:
        return std::strerror(error);
    }
}

} // namespace

std::string why_not_read(const std::string &path)
{
    if (path.empty())
        return "path too long";
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return failure_reason(errno);
    // Checked before the open, so that a device or pipe found here is not opened at all.
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    // Opened as the plug-in opens it, without blocking.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return failure_reason(errno);
    close(descriptor);
    return "not a LEMI recording";
}

} // namespace zel_host
