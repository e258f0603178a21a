// One import through the plug-in's exports, from choosing the files to the last message.
#pragma once

#include "zel-host/file_filter.h"
#include "zel-host/host_functions.h"
#include "zel-host/import_log.h"
#include "zel-host/loaded_plugin.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zel_host {

// The named files, or, with none named, every regular file in dir whose name fits the filter,
// in name order. Throws HostError when dir is not a folder.
std::vector<std::string> files_to_import(const std::filesystem::path &dir, const std::vector<std::string> &named,
                                         const std::vector<FilterEntry> &filter);

ImportLog run_import(const PluginExports &plugin, const std::filesystem::path &dir, const std::vector<std::string> &names,
                     const HostPolicy &policy, const std::function<void(const FileReport &)> &on_file);

} // namespace zel_host
