// One import through the plug-in's exports, from choosing the files to the last message.
#pragma once

#include "zel-host/host_functions.h"
#include "zel-host/import_log.h"
#include "zel-host/loaded_plugin.h"
#include "zel-host/outputs.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zel_host {

// The files in the order the plug-in reads them, worked out by the plug-in's own ordering.
std::vector<PlannedFile> plan_import(const std::filesystem::path &dir, const std::vector<std::string> &names);

// Imports the names in dir, whose plan plan_import gave; the samples go to outputs when it is
// not null, every recording is given the station when it is not empty, and on_file hears of
// each file as its message arrives.
ImportLog run_import(const PluginExports &plugin, const std::filesystem::path &dir, const std::vector<std::string> &names,
                     std::vector<PlannedFile> plan, RecordingOutputs *outputs, const HostPolicy &policy,
                     const std::string &station,
                     const std::function<void(const FileReport &, const ImportLog &)> &on_file);

} // namespace zel_host
