// The files of one import, identified and ordered by station, start time and name.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "boundary/plugin_api.h"
#include "identification/civil_time.h"

namespace lemi {

struct CATALOGUE_ENTRY {
    std::array<char, 512> file_name;  // blank-padded, as the host gave it
    std::array<char, 32> station_id;  // blank when not recognised
    Seconds start_seconds = 0;        // 0 when not recognised
};

// A full path: a trimmed prefix of up to 512 characters directly followed by a trimmed name of
// up to 512.
using PathText = std::array<char, 1024>;
std::string_view join_path(PathText &buffer, std::string_view prefix, std::string_view name);

// One entry per non-blank file name, identified under the trimmed prefix.
std::vector<CATALOGUE_ENTRY> build_catalogue(const IMPORT_REQUEST &request,
                                             std::string_view directory_prefix);

bool entry_precedes(const CATALOGUE_ENTRY &a, const CATALOGUE_ENTRY &b);

// Orders the entries exactly as the stable insertion procedure over entry_precedes does.
void sort_catalogue(std::span<CATALOGUE_ENTRY> entries);

} // namespace lemi
