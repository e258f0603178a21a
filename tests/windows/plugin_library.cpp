#include "windows/plugin_library.h"

#include <bit>

namespace lemi::windows_host {

PluginLibrary::PluginLibrary(const char *path) : module_(LoadLibraryA(path))
{
    if (module_ == nullptr) {
        problem_ =
            std::string("LoadLibrary failed for ") + path + ", error " + std::to_string(GetLastError());
        return;
    }
    resolve(exports_.init, "ZEL_Init", "_ZEL_Init@12");
    resolve(exports_.get_info, "ZEL_GetInfo", "_ZEL_GetInfo@4");
    resolve(exports_.probe, "ZEL_Probe", "_ZEL_Probe@20");
    resolve(exports_.import, "ZEL_Import", "_ZEL_Import@4");
    resolve(exports_.shutdown, "ZEL_Shutdown", "_ZEL_Shutdown@0");
}

PluginLibrary::~PluginLibrary()
{
    if (module_ != nullptr)
        FreeLibrary(module_);
}

template <typename Function>
void PluginLibrary::resolve(Function &function, const char *plain, const char *decorated)
{
    const FARPROC by_plain = GetProcAddress(module_, plain);
    const FARPROC by_decorated = GetProcAddress(module_, decorated);
    if (by_plain == nullptr || by_decorated == nullptr)
        problem_ += std::string(" missing export ") + (by_plain == nullptr ? plain : decorated) + ";";
    else if (by_plain != by_decorated)
        problem_ += std::string(" ") + decorated + " is not the entry of " + plain + ";";
    else
        function = std::bit_cast<Function>(by_plain);
}

} // namespace lemi::windows_host
