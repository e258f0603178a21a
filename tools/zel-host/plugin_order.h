// The order in which the plug-in will read the files of an import. Its messages name a file only
// by that position, so the host works the order out from the same facts: each file's station and
// start time as ZEL_Probe reports them, and the plug-in's stable insertion by station, time, name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zel_host {

struct ProbedFile {
    std::string name;          // as passed to the plug-in
    bool recognised = false;
    std::string station;            // empty when not recognised
    std::int32_t start_seconds = 0; // 0 when not recognised
};

// Indexes into `files`, in the plug-in's reading order.
std::vector<std::size_t> plugin_order(const std::vector<ProbedFile> &files);

} // namespace zel_host
