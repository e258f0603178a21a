// The plug-in as a host sees it: a shared library opened by path (dlopen on Linux, LoadLibrary
// on Windows) and its five exports.
#pragma once

#include <stdexcept>
#include <string>

#include "common/plugin_exports.h"

namespace lemi::tools {

// The library cannot be opened, or lacks an export; the text names the path and what failed.
struct PluginLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Opening the same path twice shares one instance of the library, and so its state, within
// the process. Closing it calls none of its exports.
class PluginLibrary {
  public:
    // Opens the library and resolves every export; throws PluginLoadError.
    explicit PluginLibrary(const std::string &path);
    PluginLibrary(const PluginLibrary &) = delete;
    PluginLibrary &operator=(const PluginLibrary &) = delete;
    ~PluginLibrary();

    const PluginExports &exports() const { return exports_; }
    const std::string &path() const { return path_; }

  private:
    void *handle_ = nullptr;
    PluginExports exports_;
    std::string path_;
};

} // namespace lemi::tools
