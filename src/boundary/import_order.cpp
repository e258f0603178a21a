// The reading order offered to host-side tools: the import's own folder, catalogue and
// ordering, each entry traced back to the host's name it was made from.
#include "zel_order/import_order.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "boundary/c_text.h"
#include "boundary/catalogue.h"
#include "boundary/import_driver.h"
#include "boundary/formats.h"
#include "input/system_path.h"

namespace zel {

namespace {

bool makes_entry(const char *name)
{
    std::string_view text;
    lemi::view_c_text(name, lemi::host_path_text_limit, text);
    return !text.empty();
}

// The positions of the names that make an entry: the entries are built in the host's order,
// one per name that is not null or blank.
std::vector<std::size_t> entry_names(std::span<const char *const> names)
{
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (makes_entry(names[i]))
            positions.push_back(i);
    return positions;
}

std::string path_of(const lemi::CatalogueEntry &entry, const std::optional<std::string_view> &folder,
                    lemi::SystemPath &path)
{
    if (!entry.fits || !lemi::build_path(path, *folder, entry.name))
        return {};
    return {path.units.data(), path.length};
}

} // namespace

bool reads_as_lemi424_text(const char *path)
{
    std::string_view text;
    lemi::view_c_text(path, lemi::host_path_text_limit, text);
    return lemi::recording_kind(lemi::resolved_name(text, text)) == lemi::FileKind::lemi424;
}

std::vector<ImportStep> import_order(const char *base_directory, std::span<const char *const> names)
{
    const std::optional<std::string_view> folder = lemi::import_folder(base_directory);
    IMPORT_REQUEST request{};
    request.file_count = static_cast<std::int32_t>(names.size());
    request.file_names = names.data();
    lemi::Catalogue catalogue;
    lemi::SystemPath path;
    if (!lemi::build_catalogue(catalogue, request, folder, path))
        throw std::bad_alloc();

    // The names lie one after another in the catalogue's text in the order the entries were
    // built, which the ordering does not change: where a name starts tells its entry.
    std::vector<const char *> built;
    for (const lemi::CatalogueEntry &entry : catalogue.entries.items())
        built.push_back(entry.name.data());
    const std::vector<std::size_t> positions = entry_names(names);
    lemi::sort_catalogue(catalogue.entries.items());

    std::vector<ImportStep> steps;
    steps.reserve(built.size());
    for (const lemi::CatalogueEntry &entry : catalogue.entries.items()) {
        const auto k = static_cast<std::size_t>(std::lower_bound(built.begin(), built.end(), entry.name.data()) -
                                                built.begin());
        steps.push_back({positions[k], path_of(entry, folder, path), entry.kind == lemi::FileKind::lemi424,
                         entry.start_seconds});
    }
    return steps;
}

} // namespace zel
