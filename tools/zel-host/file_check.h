// The host's own look at a file the plug-in could not read, to tell the user why: the plug-in
// reports only that nothing came of it.
#pragma once

#include <string>

namespace zel_host {

// "no such file", "not a regular file", "permission denied", or, for a file that can be read,
// "not a LEMI recording"; another failure of the system is named as the system names it. An
// empty path stands for one too long to open: "path too long".
std::string why_not_read(const std::string &path);

} // namespace zel_host
