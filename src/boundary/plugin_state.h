// The plug-in's process-wide state: one instance, alive while the library is loaded.
#pragma once

#include "boundary/host_table.h"
#include "reader/recording_reader.h"

namespace lemi {

struct PluginState {
    HostTable host;
    // Some ZEL_Init accepted a table; its slots stay in use after a later refused one.
    bool host_table_accepted = false;
    ReaderState reader;
};

PluginState &plugin_state();

} // namespace lemi
