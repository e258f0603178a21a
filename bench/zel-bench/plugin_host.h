// A host that keeps nothing: it loads the plug-in with dlopen, hands it a full table, and
// folds every sample block into a checksum.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/plugin_library.h"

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
    explicit PluginHost(const std::filesystem::path &plugin);
    PluginHost(const PluginHost &) = delete;
    PluginHost &operator=(const PluginHost &) = delete;
    ~PluginHost() { library_.exports().shutdown(); }

    // One ZEL_Import of names, relative to folder.
    ImportTally import(const std::filesystem::path &folder, const std::vector<std::string> &names);

  private:
    lemi::tools::PluginLibrary library_;
};

} // namespace zel_bench
