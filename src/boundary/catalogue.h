// The files of one import, identified and ordered by station, start time and name.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "base/file_kind.h"
#include "base/owned_array.h"
#include "base/station_text.h"
#include "time/civil_time.h"
#include "input/system_path.h"
#include "zel/plugin_api.h"

namespace lemi {

struct CatalogueEntry {
    std::string_view name;               // the host's name without trailing blanks, whole
    StationText station = blank_station; // blank when not recognised
    Seconds start_seconds = 0;           // 0 when not recognised
    FileKind kind = FileKind::lemi417;   // from the name as the system resolves it
    bool fits = false;                   // its full path fits the system: only then is it opened
};
// What ordering needs and a view of the name: a million files cost little more than their names.
static_assert(sizeof(CatalogueEntry) <= 64);

// The entries and the text their names view, each name stored once.
struct Catalogue {
    OwnedArray<char> text;
    OwnedArray<CatalogueEntry> entries;
};

// One entry per non-blank file name, identified at its full path, built in path from folder
// (the host's base directory; none when that does not fit) and the name. False when the
// memory for the catalogue cannot be had.
bool build_catalogue(Catalogue &catalogue, const IMPORT_REQUEST &request,
                     const std::optional<std::string_view> &folder, SystemPath &path);

// Names order by their first 512 characters, blank-padded, as unsigned bytes.
constexpr std::size_t ordering_name_length = 512;
int compare_names(std::string_view a, std::string_view b);

bool entry_precedes(const CatalogueEntry &a, const CatalogueEntry &b);

// Orders the entries exactly as the stable insertion procedure over entry_precedes, applied to
// them in the host's order, does.
void sort_catalogue(std::span<CatalogueEntry> entries);

} // namespace lemi
