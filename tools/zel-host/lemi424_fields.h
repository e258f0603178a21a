// The host's own look at the layout of a LEMI-424 text file: the plug-in delivers 0 for E1..E4
// when the file's first line ends before them, and says so nowhere.
#pragma once

#include <string>

namespace zel_host {

// E4 is the 15th field of a line.
constexpr int lemi424_electric_fields = 15;

// The fields of the file's first line that holds more than blanks, tabs and CRs, separated by
// blanks, tabs and commas as the plug-in counts them; 0 when there is no such line or the file
// cannot be read.
int first_line_fields(const std::string &path);

} // namespace zel_host
