// The files an import offers the plug-in: as named, or chosen from the folder's entries.
#pragma once

#include "zel-host/commands.h"
#include "zel-host/file_filter.h"
#include "zel-host/folder_listing.h"

#include <filesystem>
#include <vector>

namespace zel_host {

struct FileSelection {
    std::filesystem::path folder;
    FolderListing listing; // as named: names only
    bool listed = false;   // chosen from the folder's entries rather than named
};

// Throws HostError for a folder or file that is not there, a named file outside the folder,
// and files named beside the options that choose among the folder's.
FileSelection select_files(const ImportOptions &options, const std::vector<FilterEntry> &filter);

} // namespace zel_host
