// How far this process has read into a file. The plug-in says nothing of a file until it is
// done, but it reads each file front to back through a descriptor of this process, on this
// thread, so while it calls the host the offset of that descriptor is its progress in the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

namespace zel_host {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

// None when the file cannot be looked at.
std::optional<FileIdentity> identity_of(const std::string &path);

// The largest offset of the descriptors open on the file; none when none is open on it.
std::optional<std::uint64_t> read_offset(const FileIdentity &file);

} // namespace zel_host
