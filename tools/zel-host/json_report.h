// The import summary as JSON, for scripts; docs/zel-host-outputs.md explains its fields. It is
// written piece by piece, each file, recording and station made and written on its own, so that
// the report of an import of any size takes little more memory than the import itself.
#pragma once

#include "zel-host/import_log.h"
#include "zel-host/outputs.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace zel_host {

struct ReportContext {
    std::string plugin_path;
    std::string folder;
    const OutputFolders &folders;
    const OutputResult &outputs;
    std::filesystem::path timeline; // the station timeline drawn; empty: none
    int exit_status = 0;
};

void write_json_report(std::FILE *out, const ImportLog &log, const ReportContext &context);

} // namespace zel_host
