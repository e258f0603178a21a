// The import summary as JSON, for scripts.
#pragma once

#include "zel-host/import_log.h"

#include <string>

namespace zel_host {

std::string json_report(const ImportLog &log, const std::string &plugin_path, const std::string &folder);

} // namespace zel_host
