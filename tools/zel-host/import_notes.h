// What the host adds to the plug-in's reports: the entries of the folder it did not offer the
// plug-in, and why an import gave nothing.
#pragma once

#include "zel-host/folder_listing.h"
#include "zel-host/import_log.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zel_host {

// The files an import offers the plug-in, from the folder's listing or as named.
struct FileSelection {
    std::filesystem::path folder;
    FolderListing listing; // as named: names only
    bool listed = false;   // chosen from the folder's entries rather than named
};

// One "Left out: ..." line per reason.
std::string left_out_lines(const std::vector<LeftOut> &left_out);

// "Nothing imported: ..." with the reason when the import gave no recording; empty otherwise.
std::string nothing_imported_line(const FileSelection &selection, const ImportLog &log);

} // namespace zel_host
