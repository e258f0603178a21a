// The files of one import, identified and ordered by station, start time and name.
#pragma once

#include <span>
#include <string_view>

#include "base/file_kind.h"
#include "base/owned_array.h"
#include "base/station_text.h"
#include "identification/civil_time.h"
#include "zel/plugin_api.h"

namespace lemi {

// The longest file name the plug-in takes from the host; a longer one is cut to it.
constexpr std::size_t file_name_capacity = 512;

struct CatalogueEntry {
    std::string_view path;               // the full path, exactly as the file is opened
    std::string_view name;               // the host's name without trailing blanks: the end of path
    FileKind kind = FileKind::lemi417;   // from the name
    StationText station = blank_station; // blank when not recognised
    Seconds start_seconds = 0;           // 0 when not recognised
};

// The entries and the text their paths and names view.
struct Catalogue {
    OwnedArray<char> text;
    OwnedArray<CatalogueEntry> entries;
};

// One entry per non-blank file name, its path the prefix (without trailing blanks) followed by
// the name, identified. False when the memory for the catalogue cannot be had.
bool build_catalogue(Catalogue &catalogue, const IMPORT_REQUEST &request, std::string_view directory_prefix);

// Names order by their first 512 characters, blank-padded, as unsigned bytes.
constexpr std::size_t ordering_name_length = 512;
int compare_names(std::string_view a, std::string_view b);

bool entry_precedes(const CatalogueEntry &a, const CatalogueEntry &b);

// Orders the entries exactly as the stable insertion procedure over entry_precedes, applied to
// them in the host's order, does.
void sort_catalogue(std::span<CatalogueEntry> entries);

} // namespace lemi
