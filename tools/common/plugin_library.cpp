/*
 * Opens the plug-in with dlopen and looks up its exports one by one, so an object that was
 * constructed holds all of them and its destructor closes the handle.
 */
#include "common/plugin_library.h"

#include <dlfcn.h>

namespace lemi::tools {
namespace {

template <typename Function>
Function resolve(void *handle, const char *name, const std::string &path)
{
    void *symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        // A constructor that throws never gets its destructor run, so the handle must be released
        // here.
        dlclose(handle);
        throw PluginLoadError("plug-in " + path + " lacks the export " + name);
    }
    return reinterpret_cast<Function>(symbol);
}

} // namespace

PluginLibrary::PluginLibrary(const std::string &path) : path_(path)
{
    // Immediate binding makes unresolved functions fail here, not at a first call; local scope
    // keeps the plug-in's symbols from libraries loaded later.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        // Reading the error clears it, so it is fetched once.
        const char *reason = dlerror();
        throw PluginLoadError("cannot load plug-in " + path + ": " + (reason != nullptr ? reason : "unknown reason"));
    }
    exports_.init = resolve<decltype(exports_.init)>(handle_, "ZEL_Init", path);
    exports_.get_info = resolve<decltype(exports_.get_info)>(handle_, "ZEL_GetInfo", path);
    exports_.probe = resolve<decltype(exports_.probe)>(handle_, "ZEL_Probe", path);
    exports_.import = resolve<decltype(exports_.import)>(handle_, "ZEL_Import", path);
    exports_.shutdown = resolve<decltype(exports_.shutdown)>(handle_, "ZEL_Shutdown", path);
}

PluginLibrary::~PluginLibrary() { dlclose(handle_); }

} // namespace lemi::tools
