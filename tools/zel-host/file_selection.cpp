/*
 * Decides which files an import works on. Files named by the user are passed through without a
 * listing or the filter; otherwise the folder is listed under rules taken from the options, which
 * include output paths to keep out of the import.
 */
#include "zel-host/file_selection.h"

#include "zel-host/host_error.h"
#include "zel-host/typed_paths.h"

namespace zel_host {
namespace {

namespace fs = std::filesystem;

ListingRules listing_rules(const ImportOptions &options)
{
    ListingRules rules{options.all_files, options.recursive, {}};
    for (const fs::path &output : {options.outputs.raw, options.outputs.csv, options.outputs.plot, options.timeline})
        if (!output.empty())
            rules.own_outputs.push_back(output);
    return rules;
}

} // namespace

FileSelection select_files(const ImportOptions &options, const std::vector<FilterEntry> &filter)
{
    ImportSource source = import_source(options.folder, options.files);
    if (!source.names.empty() && (options.all_files || options.recursive))
        throw HostError("--all-files and --recursive choose among the files of DIR, and FILEs were named");
    // Nothing was listed, so the entry count stays 0 and no left-out reasons are given.
    if (!source.names.empty())
        return {std::move(source.folder), {std::move(source.names), 0, {}}, false};
    FolderListing listing = list_folder(source.folder, filter, listing_rules(options));
    return {std::move(source.folder), std::move(listing), true};
}

} // namespace zel_host
