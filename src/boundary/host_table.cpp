/*
 * Copies the host's function pointers into a fixed array at load and makes later calls through
 * that copy, not through the host's own table. Each call fetches its slot by number and tests it
 * for null first; a missing slot makes the begin and end notices do nothing, the data calls refuse
 * and the value query report false.
 */
#include "boundary/host_table.h"

#include <algorithm>

namespace lemi {

namespace {

// The host stored each slot as a generic function pointer; it is called through the type
// the slot was made with.
template <typename Function> Function slot(const HostTable &host, int number)
{
    return reinterpret_cast<Function>(host.slots[static_cast<std::size_t>(number - 1)]);
}

} // namespace

bool load_host_table(HostTable &host, std::int32_t version, ZEL_HOST_FN const *table,
                     std::int32_t count)
{
    if (version != ZEL_INTERFACE_VERSION || table == nullptr)
        return false;
    // A longer table is cut to what the array holds, while a short, zero or negative count fails
    // the next test before anything is written.
    const std::int32_t taken = std::min<std::int32_t>(count, ZEL_HOST_SLOTS_TAKEN);
    if (taken < ZEL_HOST_SLOTS_REQUIRED)
        return false;
    // Slots from taken onwards are not written, so after a first load they are still null.
    std::copy(table, table + taken, host.slots.begin());
    return true;
}

void host_begin_import(const HostTable &host)
{
    if (auto begin = slot<ZEL_BEGIN_IMPORT_FN>(host, ZEL_SLOT_BEGIN_IMPORT))
        begin();
}

std::int32_t host_put_header(const HostTable &host, const std::uint8_t *header, char *name)
{
    auto put_header = slot<ZEL_PUT_HEADER_FN>(host, ZEL_SLOT_PUT_HEADER);
    return put_header ? put_header(header, name) : 1;
}

std::int32_t host_put_samples(const HostTable &host, const float *rows, std::int32_t channel_count,
                              std::int32_t sample_count)
{
    auto put_samples = slot<ZEL_PUT_SAMPLES_FN>(host, ZEL_SLOT_PUT_SAMPLES);
    return put_samples ? put_samples(rows, channel_count, sample_count) : 1;
}

void host_end_import(const HostTable &host)
{
    if (auto end = slot<ZEL_END_IMPORT_FN>(host, ZEL_SLOT_END_IMPORT))
        end();
}

bool host_import_value(const HostTable &host, std::int32_t &value)
{
    auto import_value = slot<ZEL_IMPORT_VALUE_FN>(host, ZEL_SLOT_IMPORT_VALUE);
    if (!import_value)
        return false;
    value = import_value();
    return true;
}

} // namespace lemi
