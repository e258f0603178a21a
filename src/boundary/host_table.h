// The host function table as the plug-in keeps it, and the typed calls through its slots.
// A null slot is never called.
#pragma once

#include <array>
#include <cstdint>

#include "zel/plugin_api.h"

namespace lemi {

struct HostTable {
    std::array<ZEL_HOST_FN, ZEL_HOST_SLOTS_TAKEN> slots{}; // slots[k - 1] is slot k
};

// Takes the first slots of a table of version 1 with at least 12 of them; false, the table
// unchanged, for any other.
bool load_host_table(HostTable &host, std::int32_t version, ZEL_HOST_FN const *table, std::int32_t count);

void host_begin_import(const HostTable &host);
// Non-zero refuses; a missing slot refuses.
std::int32_t host_put_header(const HostTable &host, const std::uint8_t *header, char *name);
std::int32_t host_put_samples(const HostTable &host, const float *rows, std::int32_t channel_count,
                              std::int32_t sample_count);
void host_end_import(const HostTable &host);
// False, value untouched, when the slot is missing.
bool host_import_value(const HostTable &host, std::int32_t &value);

} // namespace lemi
