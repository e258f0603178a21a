// The import as text for people: one line per file as it is read, then the recordings table,
// the stations with their gaps and overlaps, and how the import ended.
#pragma once

#include "zel-host/import_log.h"

#include <string>
#include <vector>

namespace zel_host {

std::string file_line(const FileReport &file, std::size_t name_width, int total_files);
std::string recordings_table(const std::vector<Recording> &recordings);
std::string stations_report(const std::vector<Recording> &recordings);
std::string ending_report(const ImportLog &log);

} // namespace zel_host
