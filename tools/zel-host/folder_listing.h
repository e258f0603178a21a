// The files of a folder that an import offers the plug-in, and, counted by reason, every entry
// it leaves out, so that nothing in the folder is passed over without a word.
#pragma once

#include "zel-host/file_filter.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zel_host {

struct ListingRules {
    bool all_files = false; // every regular file, whatever its name: the plug-in knows its files by content
    bool recursive = false; // subfolders too
    std::vector<std::filesystem::path> own_outputs; // files and folders this import writes: never offered
};

// Entries left out for one reason, with the first few of them in name order.
struct LeftOut {
    std::string why;  // "do not fit the plug-in's filter L*_*.b?? 2???????????.txt"
    std::string hint; // what would take them in; may be empty
    std::size_t count = 0;
    std::vector<std::string> first; // names relative to the folder

    static constexpr std::size_t examples = 3;
    void add(const std::string &name);
};

struct FolderListing {
    std::vector<std::string> names; // relative to the folder, in name order
    std::size_t entries = 0;        // everything found in the folder and the subfolders searched
    std::vector<LeftOut> left_out;  // only reasons that left something out
};

// Throws HostError when dir is not a folder that can be listed.
FolderListing list_folder(const std::filesystem::path &dir, const std::vector<FilterEntry> &filter,
                          const ListingRules &rules);

} // namespace zel_host
