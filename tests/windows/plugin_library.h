// The plug-in DLL as a host sees it: loaded with LoadLibrary, its exports looked up by
// name. Each export must resolve under its decorated name to the same entry as under its
// plain name.
#pragma once

#include <string>

#include <windows.h>

#include "common/plugin_exports.h"

namespace lemi::windows_host {

using lemi::tools::PluginExports;

class PluginLibrary {
  public:
    explicit PluginLibrary(const char *path);
    PluginLibrary(const PluginLibrary &) = delete;
    PluginLibrary &operator=(const PluginLibrary &) = delete;
    ~PluginLibrary();

    // Empty when every export resolved under both names to one entry; else what went wrong.
    const std::string &problem() const { return problem_; }
    const PluginExports &exports() const { return exports_; }

  private:
    void check_both_names(const char *plain, const char *decorated);
    template <typename Function> void resolve(Function &function, const char *plain);

    HMODULE module_ = nullptr;
    PluginExports exports_;
    std::string problem_;
};

} // namespace lemi::windows_host
