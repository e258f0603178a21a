// The commands of zel-host; each returns the process exit status and throws HostError for a
// problem that ends it with status 2.
#pragma once

#include "zel-host/host_functions.h"
#include "zel-host/outputs.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zel_host {

int info_command(const std::string &plugin_path);
// zel-host's own version, then what the plug-in says of its version.
int version_command(const std::string &plugin_path);
int probe_command(const std::string &plugin_path, const std::vector<std::string> &files);

struct ImportOptions {
    std::string plugin_path;
    std::filesystem::path folder;   // DIR, or a single file
    std::vector<std::string> files; // as typed; none: the files of the folder
    bool all_files = false;
    bool recursive = false;
    std::string station; // the station of every recording; empty: as the plug-in names it
    OutputFolders outputs;
    std::filesystem::path timeline; // the station timeline's picture; empty: none
    bool json = false;
    HostPolicy policy;
};

// The exit statuses of zel-host; an interruption by SIGINT or SIGTERM ends it with 130 or 143.
enum ExitStatus {
    exit_success = 0,          // done; for an import: it finished and every file was read
    exit_import_cut_short = 1, // the plug-in aborted the import after a refusal, or the host stopped it
    exit_failed = 2,           // zel-host could not do what it was asked, or an output file failed
    exit_files_not_read = 3,   // the import finished, but some files could not be read or nothing was imported;
                               // for a probe: a file is no recording
};

int import_command(const ImportOptions &options);

} // namespace zel_host
