#include "boundary/plugin_state.h"

namespace lemi {

namespace {

// Constant-initialised, so loading the library runs no code of the plug-in's.
constinit PluginState state{};

} // namespace

PluginState &plugin_state() { return state; }

} // namespace lemi
