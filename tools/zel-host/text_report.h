// The import as text for people: the lines of each file as it is read, then the recordings
// table, the stations with their gaps and overlaps, and how the import ended. Times are UTC.
// The tables are written line by line, so that no table of a large import is held whole.
#pragma once

#include "zel-host/import_log.h"

#include <string>
#include <vector>

namespace zel_host {

// The file's line, and one more for each break of the logged time inside it.
std::string file_lines(const FileReport &file, const std::vector<Recording> &recordings, std::size_t name_width,
                       int total_files);
void print_recordings_table(const std::vector<Recording> &recordings);
void print_stations_report(const std::vector<Recording> &recordings);
std::string ending_report(const ImportLog &log);

} // namespace zel_host
