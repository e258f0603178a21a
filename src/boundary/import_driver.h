// The body of ZEL_Import.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "boundary/plugin_state.h"
#include "zel/plugin_api.h"

namespace lemi {

// The host's base directory, whole; none when it is longer than any path that fits.
std::optional<std::string_view> import_folder(const char *base_directory);

// Returns 0 when the import ran to its end or the callback stopped it, 1 when the host
// refused data or the request cannot be served: null, no accepted host table, or no memory
// for the catalogue (then no host function is called).
std::int32_t run_import(PluginState &state, const IMPORT_REQUEST *request);

} // namespace lemi
