// The Windows side of PluginLibrary: LoadLibrary and the exports' plain names.
#include "common/plugin_library.h"

#include <bit>

#include <windows.h>

namespace lemi::tools {
namespace {

// Frees the module before throwing, because the destructor does not run when the constructor
// fails; the caller must not use the module afterwards.
template <typename Function>
Function resolve(HMODULE module, const char *name, const std::string &path)
{
    const FARPROC symbol = GetProcAddress(module, name);
    if (symbol == nullptr) {
        FreeLibrary(module);
        throw PluginLoadError("plug-in " + path + " lacks the export " + name);
    }
    // Both sides are function pointers, and the bit cast compiles only if their sizes match.
    return std::bit_cast<Function>(symbol);
}

} // namespace

PluginLibrary::PluginLibrary(const std::string &path) : path_(path)
{
    // The narrow variant takes the path in the process's ANSI code page, not as UTF-16.
    const HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr)
        throw PluginLoadError("cannot load plug-in " + path + ": error " + std::to_string(GetLastError()));
    // Kept as an untyped pointer because the shared class declares it so; the destructor casts it
    // back.
    handle_ = module;
    exports_.init = resolve<decltype(exports_.init)>(module, "ZEL_Init", path);
    exports_.get_info = resolve<decltype(exports_.get_info)>(module, "ZEL_GetInfo", path);
    exports_.probe = resolve<decltype(exports_.probe)>(module, "ZEL_Probe", path);
    exports_.import = resolve<decltype(exports_.import)>(module, "ZEL_Import", path);
    exports_.shutdown = resolve<decltype(exports_.shutdown)>(module, "ZEL_Shutdown", path);
}

// Drops one reference; the library stays loaded while others in the process still hold it.
PluginLibrary::~PluginLibrary() { FreeLibrary(static_cast<HMODULE>(handle_)); }

} // namespace lemi::tools
