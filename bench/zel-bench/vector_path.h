// The vector path a loaded plug-in names in its own image (zel/vector_path.h): what its last
// import ran.
#pragma once

#include <string>

#include "common/plugin_library.h"

namespace zel_bench {

// The name, or "not named" for a plug-in that names none (one built before it did so).
std::string vector_path_of(const lemi::tools::PluginLibrary &library);

} // namespace zel_bench
