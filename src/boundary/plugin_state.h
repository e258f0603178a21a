// The plug-in's process-wide state: one instance, alive while the library is loaded.
#pragma once

#include <array>
#include <cstdint>

#include "boundary/host_table.h"
#include "boundary/plugin_api.h"
#include "reader/recording_reader.h"

namespace lemi {

struct MessageState {
    ZEL_MESSAGE_CALLBACK callback = nullptr;
    void *user_data = nullptr;
    bool enabled = false;
    std::array<char, 512> buffer{};
};

struct PluginState {
    ZEL_HOST host;
    // Some ZEL_Init accepted a table; its slots stay in use after a later refused one.
    bool host_table_accepted = false;
    MessageState messages;
    std::array<char, 512> directory_prefix{};
    ReaderState reader;
    std::array<char, 1024> probe_path{};
    std::array<char, 32> probe_station{};
};

PluginState &plugin_state();

} // namespace lemi
