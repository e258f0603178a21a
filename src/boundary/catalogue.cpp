#include "boundary/catalogue.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/fixed_text.h"
#include "boundary/c_text.h"
#include "identification/recognition.h"

namespace lemi {

namespace {

using NameText = std::array<char, file_name_capacity>;

// The host's name i, without trailing blanks; empty for a null or blank one.
std::string_view name_at(const IMPORT_REQUEST &request, std::int32_t i, NameText &copy)
{
    copy_c_text(copy, request.file_names[i]);
    return trimmed(as_view(copy));
}

std::size_t name_count(const IMPORT_REQUEST &request)
{
    return request.file_count > 0 && request.file_names != nullptr ? static_cast<std::size_t>(request.file_count) : 0;
}

// The room the catalogue takes: its entries, and the characters of their paths.
bool measure(const IMPORT_REQUEST &request, std::size_t prefix_length, std::size_t &entries, std::size_t &characters)
{
    NameText copy;
    entries = 0;
    characters = 0;
    for (std::size_t i = 0; i < name_count(request); ++i) {
        const std::string_view name = name_at(request, static_cast<std::int32_t>(i), copy);
        if (name.empty())
            continue;
        const std::size_t path_length = prefix_length + name.size();
        if (characters > std::numeric_limits<std::size_t>::max() - path_length)
            return false;
        characters += path_length;
        ++entries;
    }
    return true;
}

CatalogueEntry make_entry(char *path_room, std::string_view prefix, std::string_view name)
{
    std::copy(prefix.begin(), prefix.end(), path_room);
    std::copy(name.begin(), name.end(), path_room + prefix.size());
    CatalogueEntry entry;
    entry.path = {path_room, prefix.size() + name.size()};
    entry.name = entry.path.substr(prefix.size());
    entry.kind = recording_kind(name);
    const RecordingIdentity identity = identify_file(entry.path, entry.kind);
    if (identity.found) {
        entry.station = identity.station;
        entry.start_seconds = identity.start_seconds;
    }
    return entry;
}

bool is_blank_station(const StationText &station) { return station == blank_station; }

} // namespace

bool build_catalogue(Catalogue &catalogue, const IMPORT_REQUEST &request, std::string_view directory_prefix)
{
    std::size_t entries = 0;
    std::size_t characters = 0;
    if (!measure(request, directory_prefix.size(), entries, characters) || !catalogue.text.allocate(characters) ||
        !catalogue.entries.allocate(entries))
        return false;
    NameText copy;
    std::size_t filled = 0;
    std::size_t used = 0;
    for (std::size_t i = 0; i < name_count(request) && filled < entries; ++i) {
        const std::string_view name = name_at(request, static_cast<std::int32_t>(i), copy);
        const std::size_t path_length = directory_prefix.size() + name.size();
        // The host's names hold still during the call; were one to grow, it would not fit.
        if (name.empty() || path_length > characters - used)
            continue;
        catalogue.entries[filled++] = make_entry(catalogue.text.data() + used, directory_prefix, name);
        used += path_length;
    }
    return true;
}

int compare_names(std::string_view a, std::string_view b)
{
    a = a.substr(0, ordering_name_length);
    b = b.substr(0, ordering_name_length);
    const std::size_t common = std::min(a.size(), b.size());
    if (common > 0) {
        if (const int order = std::memcmp(a.data(), b.data(), common); order != 0)
            return order;
    }
    // The shorter name continues with blanks: the first other character of the longer decides.
    const bool a_longer = a.size() > b.size();
    for (const char c : (a_longer ? a : b).substr(common)) {
        if (c != ' ') {
            const bool longer_greater = static_cast<unsigned char>(c) > ' ';
            return longer_greater == a_longer ? 1 : -1;
        }
    }
    return 0;
}

bool entry_precedes(const CatalogueEntry &a, const CatalogueEntry &b)
{
    const bool a_blank = is_blank_station(a.station);
    const bool b_blank = is_blank_station(b.station);
    if (a_blank != b_blank)
        return !a_blank;
    if (!a_blank && a.station != b.station)
        return std::memcmp(a.station.data(), b.station.data(), a.station.size()) < 0;
    if (a.start_seconds > 0 && b.start_seconds > 0 && a.start_seconds != b.start_seconds)
        return a.start_seconds < b.start_seconds;
    return compare_names(a.name, b.name) < 0;
}

} // namespace lemi
