/*
 * Selects the reports with outcome not_read; the pointers lead into log.files and hold only while
 * it is unchanged.
 */
#include "zel-host/import_log.h"

namespace zel_host {

std::vector<const FileReport *> files_not_read(const ImportLog &log)
{
    std::vector<const FileReport *> files;
    for (const FileReport &file : log.files)
        if (file.outcome == FileOutcome::not_read)
            files.push_back(&file);
    return files;
}

} // namespace zel_host
