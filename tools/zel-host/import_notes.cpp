/*
 * Words the notes on entries left out of the import and on an import without recordings.
 */
#include "zel-host/import_notes.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace zel_host {

std::string left_out_lines(const std::vector<LeftOut> &left_out)
{
    std::string text;
    // `first` may hold fewer names than were counted: a count of 5 with 3 names ends in ", ...".
    for (const LeftOut &reason : left_out)
        text += fmt::format("Left out: {} {} ({}{}){}\n", reason.count, reason.why, fmt::join(reason.first, ", "),
                            reason.count > reason.first.size() ? ", ..." : "",
                            reason.hint.empty() ? "" : "; " + reason.hint);
    return text;
}

std::string nothing_imported_line(const FileSelection &selection, const ImportLog &log)
{
    if (!log.recordings.empty())
        return "";
    const std::string folder = selection.folder.string();
    // Tested before the plan, because an empty folder has no planned files either and would get
    // the vaguer reason.
    if (selection.listed && selection.listing.entries == 0)
        return fmt::format("Nothing imported: {} is an empty folder.\n", folder);
    if (log.files_planned == 0)
        return fmt::format("Nothing imported: no file of {} was offered to the plug-in.\n", folder);
    return fmt::format("Nothing imported: none of the {} file(s) gave a recording.\n", log.files_planned);
}

} // namespace zel_host
