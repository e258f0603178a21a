// The plug-in as a host sees it: a shared library opened by path and its five exports.
#pragma once

#include "plugin_api.h"

#include <string>

namespace zel_host {

struct PluginExports {
    decltype(&ZEL_Init) init = nullptr;
    decltype(&ZEL_GetInfo) get_info = nullptr;
    decltype(&ZEL_Probe) probe = nullptr;
    decltype(&ZEL_Import) import = nullptr;
    decltype(&ZEL_Shutdown) shutdown = nullptr;
};

class PluginLibrary {
  public:
    // Opens the library and resolves every export; throws HostError naming what failed.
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

// ZEL.In.Lemi.so in the folder of the running zel-host executable.
std::string default_plugin_path();

} // namespace zel_host
