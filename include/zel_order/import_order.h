// The plug-in's reading order of the files of an import, offered to host-side tools in C++ on
// Linux, apart from the plug-in's C interface (include/zel/), which this is no part of.
//
// ZEL_Import's messages name a file only by its position in the plug-in's own order. A host
// that wants to say which file a message is about asks here: this runs the catalogue and the
// identification of the plug-in itself, so that the answer cannot differ from the import's.
#ifndef ZEL_IN_LEMI_IMPORT_ORDER_H
#define ZEL_IN_LEMI_IMPORT_ORDER_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zel {

// One file of an import as the plug-in reads it.
struct ImportStep {
    std::size_t name_index = 0; // position of its name in the host's list
    std::string path;           // the path the plug-in opens; empty when it is too long to open
    bool lemi424_text = false;  // read as LEMI-424 text; otherwise as LEMI-417 binary records
    // The file's first time stamp as the plug-in identified it, in full 64 bits: the header
    // block holds only its low 32 bits, and 0 for a time before 1970. 0 when not recognised.
    std::int64_t start_seconds = 0;
};

// The plug-in reads the file at this path as LEMI-424 text, decided from the path alone.
bool reads_as_lemi424_text(const char *path);

// The steps of ZEL_Import with this base directory and these names, in its reading order: one
// per name that is not null or blank. The files are opened and identified as ZEL_Import does.
std::vector<ImportStep> import_order(const char *base_directory, std::span<const char *const> names);

} // namespace zel

#endif
