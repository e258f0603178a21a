// The first line of a LEMI-424 file decides the layout of the whole file: with fewer than 15
// fields it carries no electric channels, and the plug-in delivers E1 to E4 as 0 throughout.
// The header block does not say so, so the host looks at that line itself.
#pragma once

#include <string>

namespace zel_host {

// False only for a file whose first line that holds more than blanks, tabs and CRs has fewer
// than 15 fields, counted as the plug-in counts them; a file that cannot be read now is taken
// to have them, so that no channel is dropped on a doubt.
bool lemi424_has_electric_fields(const std::string &path);

} // namespace zel_host
