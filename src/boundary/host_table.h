// The host function table as the plug-in keeps it, and the typed calls through its slots.
// A null slot is never called.
#pragma once

#include <array>
#include <cstdint>

#include "boundary/plugin_api.h"

namespace lemi {

struct ZEL_HOST {
    bool loaded = false;
    std::array<ZEL_HOST_FN, ZEL_HOST_SLOTS_TAKEN> slots{}; // slots[k - 1] is slot k
};

bool load_host_table(ZEL_HOST &host, std::int32_t version, ZEL_HOST_FN const *table,
                     std::int32_t count);

void host_begin_import(const ZEL_HOST &host);
// Non-zero refuses; a missing slot refuses.
std::int32_t host_put_header(const ZEL_HOST &host, const std::uint8_t *header, char *name);
std::int32_t host_put_samples(const ZEL_HOST &host, const float *rows, std::int32_t channel_count,
                              std::int32_t sample_count);
void host_end_import(const ZEL_HOST &host);
// False, value untouched, when the slot is missing.
bool host_import_value(const ZEL_HOST &host, std::int32_t &value);

} // namespace lemi
