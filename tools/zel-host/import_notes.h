// What the host adds to the plug-in's reports: the entries of the folder it did not offer the
// plug-in, and why an import gave nothing.
#pragma once

#include "zel-host/file_selection.h"
#include "zel-host/import_log.h"

#include <string>
#include <vector>

namespace zel_host {

// One "Left out: ..." line per reason.
std::string left_out_lines(const std::vector<LeftOut> &left_out);

// "Nothing imported: ..." with the reason when the import gave no recording; empty otherwise.
std::string nothing_imported_line(const FileSelection &selection, const ImportLog &log);

} // namespace zel_host
