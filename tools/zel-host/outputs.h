// The output folders of an import and the files written into them.
#pragma once

#include "zel-host/import_log.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zel_host {

struct OutputFolders {
    std::filesystem::path raw;  // --out
    std::filesystem::path csv;  // --csv
    std::filesystem::path plot; // --plot
    bool force = false;
};

bool wants_samples(const OutputFolders &folders);

// Creates each requested folder and checks it takes files; throws HostError.
void prepare_output_folders(const OutputFolders &folders);

struct OutputResult {
    std::vector<std::filesystem::path> written;
    std::vector<std::string> problems; // one line each
};

OutputResult write_outputs(const std::vector<Recording> &recordings, const OutputFolders &folders);

} // namespace zel_host
