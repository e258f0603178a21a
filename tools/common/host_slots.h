// A host function table as a host hands it to ZEL_Init: the host's five functions in slots 1,
// 2, 3, 7 and 9, and one stand-in in every other slot.
#pragma once

#include <cstddef>
#include <span>

#include "zel/plugin_api.h"

namespace lemi::tools {

struct HostFunctions {
    ZEL_BEGIN_IMPORT_FN begin_import = nullptr;
    ZEL_PUT_HEADER_FN put_header = nullptr;
    ZEL_PUT_SAMPLES_FN put_samples = nullptr;
    ZEL_END_IMPORT_FN end_import = nullptr;
    ZEL_IMPORT_VALUE_FN import_value = nullptr;
    ZEL_HOST_FN other_slots = nullptr;
};

// What slot (numbered from 1) holds.
inline ZEL_HOST_FN slot_function(const HostFunctions &functions, int slot)
{
    switch (slot) {
    case ZEL_SLOT_BEGIN_IMPORT:
        return reinterpret_cast<ZEL_HOST_FN>(functions.begin_import);
    case ZEL_SLOT_PUT_HEADER:
        return reinterpret_cast<ZEL_HOST_FN>(functions.put_header);
    case ZEL_SLOT_PUT_SAMPLES:
        return reinterpret_cast<ZEL_HOST_FN>(functions.put_samples);
    case ZEL_SLOT_END_IMPORT:
        return reinterpret_cast<ZEL_HOST_FN>(functions.end_import);
    case ZEL_SLOT_IMPORT_VALUE:
        return reinterpret_cast<ZEL_HOST_FN>(functions.import_value);
    default:
        return functions.other_slots;
    }
}

// Fills a table whose first element is slot 1.
inline void fill_host_table(std::span<ZEL_HOST_FN> table, const HostFunctions &functions)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = slot_function(functions, static_cast<int>(i + 1));
}

} // namespace lemi::tools
