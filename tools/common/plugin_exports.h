// The five exports of the plug-in as a host holds them once it has looked them up, whichever
// way the library was loaded.
#pragma once

#include "zel/plugin_api.h"

namespace lemi::tools {

struct PluginExports {
    decltype(&ZEL_Init) init = nullptr;
    decltype(&ZEL_GetInfo) get_info = nullptr;
    decltype(&ZEL_Probe) probe = nullptr;
    decltype(&ZEL_Import) import = nullptr;
    decltype(&ZEL_Shutdown) shutdown = nullptr;
};

} // namespace lemi::tools
