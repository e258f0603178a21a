// The three commands of zel-host; each returns the process exit status and throws HostError
// for a problem that ends it with status 2.
#pragma once

#include "zel-host/host_functions.h"
#include "zel-host/outputs.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zel_host {

int info_command(const std::string &plugin_path);
int probe_command(const std::string &plugin_path, const std::vector<std::string> &files);

struct ImportOptions {
    std::string plugin_path;
    std::filesystem::path folder;
    std::vector<std::string> files;
    OutputFolders outputs;
    bool json = false;
    HostPolicy policy;
};

// 0 when every file was read, 1 when the import was aborted or stopped, 2 when an output failed.
int import_command(const ImportOptions &options);

} // namespace zel_host
