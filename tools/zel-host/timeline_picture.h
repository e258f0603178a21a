// The station timeline: one picture of what an import holds, a row per station and logger,
// each recording a bar on one UTC time axis, the gaps and overlaps between them marked.
#pragma once

#include "zel-host/import_log.h"
#include "zel-host/output_file.h"

#include <filesystem>
#include <vector>

namespace zel_host {

// The picture's file, opened before the import, so that a file in the way or a folder that
// takes none stops the import before it starts.
class TimelineFile {
  public:
    // Throws HostError when the file exists and overwrite is false, or cannot be created.
    TimelineFile(const std::filesystem::path &path, bool overwrite) : path_(path), file_(path, overwrite) {}

    // Draws the recordings, at least one, and puts the file in place; throws HostError.
    void draw(const std::vector<Recording> &recordings);

  private:
    std::filesystem::path path_;
    OutputFile file_;
};

} // namespace zel_host
