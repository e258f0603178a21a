#include "boundary/catalogue.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/fixed_text.h"
#include "boundary/c_text.h"
#include "boundary/formats.h"

namespace lemi {

namespace {

// The host's name i, without trailing blanks; empty for a null or blank one. False when it is
// longer than any path that fits: then only the first characters, those it orders by, count.
bool name_at(const IMPORT_REQUEST &request, std::size_t i, std::string_view &name)
{
    if (view_c_text(request.file_names[i], host_path_text_limit, name))
        return true;
    name = leading(name, ordering_name_length);
    return false;
}

std::size_t name_count(const IMPORT_REQUEST &request)
{
    return request.file_count > 0 && request.file_names != nullptr ? static_cast<std::size_t>(request.file_count) : 0;
}

// The room the catalogue takes: its entries, and the characters of their names. False when
// that is more than the address space holds.
bool measure(const IMPORT_REQUEST &request, std::size_t &entries, std::size_t &characters)
{
    entries = 0;
    characters = 0;
    for (std::size_t i = 0; i < name_count(request); ++i) {
        std::string_view name;
        name_at(request, i, name);
        if (name.empty())
            continue;
        if (characters > std::numeric_limits<std::size_t>::max() - name.size())
            return false;
        characters += name.size();
        ++entries;
    }
    return true;
}

CatalogueEntry make_entry(std::string_view name, bool whole, const std::optional<std::string_view> &folder,
                          SystemPath &path)
{
    CatalogueEntry entry;
    entry.name = name;
    entry.kind = recording_kind(resolved_name(folder.value_or(std::string_view{}), name));
    entry.fits = whole && folder && build_path(path, *folder, name);
    if (!entry.fits)
        return entry;
    const RecordingIdentity identity = identify_file(path, entry.kind);
    if (identity.found) {
        entry.station = identity.station;
        entry.start_seconds = identity.start_seconds;
    }
    return entry;
}

bool is_blank_station(const StationText &station) { return station == blank_station; }

} // namespace

bool build_catalogue(Catalogue &catalogue, const IMPORT_REQUEST &request,
                     const std::optional<std::string_view> &folder, SystemPath &path)
{
    std::size_t entries = 0;
    std::size_t characters = 0;
    if (!measure(request, entries, characters) || !catalogue.text.allocate(characters) ||
        !catalogue.entries.allocate(entries))
        return false;
    std::size_t filled = 0;
    std::size_t used = 0;
    for (std::size_t i = 0; i < name_count(request) && filled < entries; ++i) {
        std::string_view name;
        const bool whole = name_at(request, i, name);
        // The host's names hold still during the call; were one to grow, it would not fit.
        if (name.empty() || name.size() > characters - used)
            continue;
        char *const copy = catalogue.text.data() + used;
        std::copy(name.begin(), name.end(), copy);
        used += name.size();
        catalogue.entries[filled++] = make_entry({copy, name.size()}, whole, folder, path);
    }
    return true;
}

int compare_names(std::string_view a, std::string_view b)
{
    a = leading(a, ordering_name_length);
    b = leading(b, ordering_name_length);
    const std::size_t common = std::min(a.size(), b.size());
    if (common > 0) {
        if (const int order = std::memcmp(a.data(), b.data(), common); order != 0)
            return order;
    }
    // The shorter name continues with blanks: the first other character of the longer decides.
    const bool a_longer = a.size() > b.size();
    std::string_view rest = a_longer ? a : b;
    rest.remove_prefix(common);
    for (const char c : rest) {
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
