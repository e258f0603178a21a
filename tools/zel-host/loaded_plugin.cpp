/*
 * Finds the default plug-in beside the running executable through /proc/self/exe, or in the
 * current folder when that link cannot be read.
 */
#include "zel-host/loaded_plugin.h"

#include <filesystem>

namespace zel_host {

std::string default_plugin_path()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::current_path(error) : self.parent_path();
    return (folder / "ZEL.In.Lemi.so").string();
}

} // namespace zel_host
