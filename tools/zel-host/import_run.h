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

// How the host takes an import, and who hears of it as it goes.
struct HostSetup {
    RecordingOutputs *outputs = nullptr; // receives the samples; null when no file is written
    HostPolicy policy;
    std::string station;                                 // of every recording; empty: as the plug-in names it
    std::function<void(const FileReport &, const ImportLog &)> on_file; // a file's message arrived
    std::function<void(const PlannedFile &)> on_samples; // a block of samples arrived while the file was read
};

// Imports the names in dir, whose plan plan_import gave.
ImportLog run_import(const PluginExports &plugin, const std::filesystem::path &dir, const std::vector<std::string> &names,
                     std::vector<PlannedFile> plan, HostSetup host);

} // namespace zel_host
