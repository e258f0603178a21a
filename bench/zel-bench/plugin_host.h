// A host that keeps nothing: it hands the loaded plug-in a full table and folds every sample
// block into a checksum. Built for Linux and for Windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/plugin_exports.h"

namespace zel_bench {

struct ImportTally {
    std::uint64_t checksum = 0;
    std::uint64_t samples = 0;
    std::uint64_t host_calls = 0; // every host function and message callback the plug-in called
    std::uint64_t headers = 0;
    std::uint64_t files_reported = 0;
    std::int32_t result = -1;
};

class PluginHost {
  public:
    // Hands the plug-in the host table; throws when it refuses it.
    explicit PluginHost(const lemi::tools::PluginExports &plugin);
    PluginHost(const PluginHost &) = delete;
    PluginHost &operator=(const PluginHost &) = delete;
    ~PluginHost() { plugin_.shutdown(); }

    // One ZEL_Import of names, relative to folder.
    ImportTally import(const std::filesystem::path &folder, const std::vector<std::string> &names);

  private:
    const lemi::tools::PluginExports &plugin_;
};

} // namespace zel_bench
