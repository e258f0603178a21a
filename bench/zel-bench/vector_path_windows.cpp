// The DLL's section, found through the section table of its loaded image.
#include "zel-bench/vector_path.h"

#include <cstring>
#include <windows.h>

#include "zel/vector_path.h"

namespace zel_bench {

std::string vector_path_of(const lemi::tools::PluginLibrary &library)
{
    HMODULE module = nullptr;
    // With this flag the name argument is taken as an address inside the module. The reference
    // count stays unchanged, so no FreeLibrary is owed.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(library.exports().import), &module))
        return "not named";
    const auto *base = reinterpret_cast<const unsigned char *>(module);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    // The DOS header at the base holds the offset of the NT headers, which the section table
    // follows.
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_SECTION_HEADER *section = IMAGE_FIRST_SECTION(nt);
    for (WORD k = 0; k < nt->FileHeader.NumberOfSections; ++k, ++section)
        if (std::strncmp(reinterpret_cast<const char *>(section->Name), ZEL_VECTOR_PATH_SECTION,
                         IMAGE_SIZEOF_SHORT_NAME) == 0) {
            // The offset in the loaded image, not the one in the file.
            const char *name = reinterpret_cast<const char *>(base + section->VirtualAddress);
            return std::string(name, strnlen(name, ZEL_VECTOR_PATH_SIZE));
        }
    return "not named";
}

} // namespace zel_bench
