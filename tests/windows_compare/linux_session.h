// The session of the Windows test host (tests/windows/import_session), run through the Linux
// fake host against the Linux plug-in and written as the same host record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "windows_compare/scenarios.h"

namespace lemi::test {

// Probes and imports the scenario's files, already written into folder, with a freshly
// loaded copy of the Linux plug-in.
std::vector<std::uint8_t> linux_session_record(const Scenario &scenario, const std::filesystem::path &folder);

} // namespace lemi::test
