/*
 * Opens the plug-in with the dynamic linker and keeps its exports as typed function pointers. The
 * constructor either resolves all of them or throws; the destructor shuts the plug-in down and
 * unloads it. A pointer obtained through exports() must therefore not be called once the object is
 * gone.
 */
#include "zel-host/plugin_library.h"

#include "zel-host/host_error.h"

#include <dlfcn.h>

#include <filesystem>

namespace zel_host {
namespace {

template <typename Function>
Function resolve(void *handle, const char *name, const std::string &path)
{
    void *symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        // The constructor has not completed when this throws, so the destructor will not run;
        // without this call the handle would leak.
        dlclose(handle);
        throw HostError("plug-in " + path + " lacks the export " + name);
    }
    return reinterpret_cast<Function>(symbol);
}

} // namespace

PluginLibrary::PluginLibrary(const std::string &path) : path_(path)
{
    // RTLD_NOW makes unresolved functions fail here rather than at their first call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char *reason = dlerror();
        throw HostError("cannot load plug-in " + path + ": " + (reason != nullptr ? reason : "unknown reason"));
    }
    exports_.init = resolve<decltype(exports_.init)>(handle_, "ZEL_Init", path);
    exports_.get_info = resolve<decltype(exports_.get_info)>(handle_, "ZEL_GetInfo", path);
    exports_.probe = resolve<decltype(exports_.probe)>(handle_, "ZEL_Probe", path);
    exports_.import = resolve<decltype(exports_.import)>(handle_, "ZEL_Import", path);
    exports_.shutdown = resolve<decltype(exports_.shutdown)>(handle_, "ZEL_Shutdown", path);
}

PluginLibrary::~PluginLibrary()
{
    // Shutdown is code inside the library, so it has to run before dlclose can unmap it.
    exports_.shutdown();
    dlclose(handle_);
}

std::string default_plugin_path()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::current_path(error) : self.parent_path();
    return (folder / "ZEL.In.Lemi.so").string();
}

} // namespace zel_host
