// The plug-in's process-wide state: one instance, alive while the library is loaded.
#pragma once

#include "boundary/host_table.h"
#include "input/system_path.h"
#include "reader/recording_reader.h"

namespace lemi {

struct PluginState {
    HostTable host;
    // Some ZEL_Init accepted a table; its slots stay in use after a later refused one.
    bool host_table_accepted = false;
    ReaderState reader;
    // Where imports and probes build the full path of the file they open next.
    SystemPath path;
};

PluginState &plugin_state();

} // namespace lemi
