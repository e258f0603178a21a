/*
 * Loads the DLL, compares the two names of each listed export, and only then fills the function
 * pointers. Failures are appended to problem_ instead of thrown, so one text can name several bad
 * exports, and callers must find it empty before they use exports().
 */
#include "windows/plugin_library.h"

#include <bit>

#include "plugin_export_names.h"

namespace lemi::windows_host {

PluginLibrary::PluginLibrary(const char *path) : module_(LoadLibraryA(path))
{
    if (module_ == nullptr) {
        problem_ =
            std::string("LoadLibrary failed for ") + path + ", error " + std::to_string(GetLastError());
        return;
    }
    for (const exports::ExportName &name : exports::export_names)
        check_both_names(name.plain, name.decorated);
    if (!problem_.empty())
        return;
    resolve(exports_.init, "ZEL_Init");
    resolve(exports_.get_info, "ZEL_GetInfo");
    resolve(exports_.probe, "ZEL_Probe");
    resolve(exports_.import, "ZEL_Import");
    resolve(exports_.shutdown, "ZEL_Shutdown");
}

PluginLibrary::~PluginLibrary()
{
    // Pointers taken from exports() are dead after this, so the library must outlive every call.
    if (module_ != nullptr)
        FreeLibrary(module_);
}

void PluginLibrary::check_both_names(const char *plain, const char *decorated)
{
    const FARPROC by_plain = GetProcAddress(module_, plain);
    const FARPROC by_decorated = GetProcAddress(module_, decorated);
    // When both names are missing, only the plain one is reported.
    if (by_plain == nullptr || by_decorated == nullptr)
        problem_ += std::string(" missing export ") + (by_plain == nullptr ? plain : decorated) + ";";
    else if (by_plain != by_decorated)
        problem_ += std::string(" ") + decorated + " is not the entry of " + plain + ";";
}

template <typename Function> void PluginLibrary::resolve(Function &function, const char *plain)
{
    // GetProcAddress gives one generic pointer type; bit_cast keeps the address and compiles only
    // if both types have the same size.
    function = std::bit_cast<Function>(GetProcAddress(module_, plain));
    if (function == nullptr)
        problem_ += std::string(" missing export ") + plain + ";";
}

} // namespace lemi::windows_host
