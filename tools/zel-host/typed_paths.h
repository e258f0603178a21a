// The DIR and FILE arguments of an import as a user types them, turned into what the plug-in
// takes: one folder, and names relative to it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zel_host {

struct ImportSource {
    std::filesystem::path folder;
    std::vector<std::string> names; // empty: the files of the folder are to be listed
};

// DIR is a folder, or a single file, which is then imported from its folder. Each FILE may be
// typed relative to the current folder or to DIR, or absolute; a blank one is passed on as it
// is. Throws HostError naming the path tried when DIR does not exist or a FILE lies outside it.
ImportSource import_source(const std::filesystem::path &dir, const std::vector<std::string> &files);

} // namespace zel_host
