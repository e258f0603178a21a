// One session of the Windows test host with the plug-in, the same the Linux test runs
// through its fake host: probe every file, ZEL_Init with a full table, one ZEL_Import.
#pragma once

#include <string>
#include <vector>

#include "windows/host_record.h"
#include "windows/plugin_library.h"
#include "support/recording_host.h"

namespace lemi::windows_host {

struct ImportSession {
    std::string base_directory;
    std::vector<std::string> file_names;
    test::HostAnswers answers;
    bool with_callback = true;
    bool with_value_out = true;
    // When not empty, the first file is held open by another handle during the whole session,
    // with the access and sharing it names: letters r, w, d before and after a colon ("rw:r").
    std::string hold_open;
};

// What import_value_out holds before the import, as the fake host presets it.
constexpr std::int32_t import_value_unset = -123456;

// False when the file to hold open cannot be opened so.
bool run_session(const PluginExports &plugin, const ImportSession &session, host_record::Writer &record);

} // namespace lemi::windows_host
