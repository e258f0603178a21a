// The plug-in as zel-host holds it: opened by path, and shut down before it is closed.
#pragma once

#include "common/plugin_library.h"

#include <string>

namespace zel_host {

using lemi::tools::PluginExports;

class LoadedPlugin {
  public:
    // Throws lemi::tools::PluginLoadError naming what failed.
    explicit LoadedPlugin(const std::string &path) : library_(path) {}
    ~LoadedPlugin() { library_.exports().shutdown(); }

    const PluginExports &exports() const { return library_.exports(); }
    const std::string &path() const { return library_.path(); }

  private:
    lemi::tools::PluginLibrary library_;
};

// ZEL.In.Lemi.so in the folder of the running zel-host executable.
std::string default_plugin_path();

} // namespace zel_host
