// The five exports. Nothing in the plug-in throws, so nothing can cross into the host.
#include "zel/plugin_api.h"

#include "boundary/import_driver.h"
#include "boundary/plugin_state.h"
#include "boundary/probe.h"
#include "boundary/vector_path.h"

namespace {

constexpr char short_name[] = "Lemi";
// Two separate texts with equal contents: the host may tell them apart by address.
constexpr char long_name[] = "Lemi-424";
constexpr char format_name[] = "Lemi-424";
constexpr char file_filter[] =
    "LEMI417 Binary files(L*_*.b?\?)|L*_*.b??|LEMI424 Text files(2*.txt)|2???????????.txt|";
static_assert(sizeof(file_filter) - 1 == 84);

constexpr int32_t plugin_flags = ZEL_PLUGIN_FLAG_0x10 | ZEL_PLUGIN_FLAG_0x20 | ZEL_PLUGIN_FLAG_0x40;

} // namespace

extern "C" {

ZEL_EXPORT int32_t ZEL_STDCALL ZEL_Init(int32_t version, ZEL_HOST_FN const *table, int32_t count)
{
    lemi::PluginState &state = lemi::plugin_state();
    if (!lemi::load_host_table(state.host, version, table, count))
        return 1;
    state.host_table_accepted = true;
    return 0;
}

ZEL_EXPORT int32_t ZEL_STDCALL ZEL_GetInfo(PLUGIN_INFO *info)
{
    if (info == nullptr)
        return 0;
    info->record_size = static_cast<int32_t>(sizeof(PLUGIN_INFO));
    info->interface_version = ZEL_INTERFACE_VERSION;
    info->short_name = short_name;
    info->long_name = long_name;
    info->file_filter = file_filter;
    info->format_name = format_name;
    info->plugin_flags = plugin_flags;
    info->reserved = 0;
    return 0;
}

ZEL_EXPORT int32_t ZEL_STDCALL ZEL_Probe(const char *path, char *station_buffer, int32_t station_buffer_size,
                                         int32_t *start_seconds_out, int32_t *recognised_out)
{
    return lemi::probe_file(lemi::plugin_state().path, path, station_buffer, station_buffer_size,
                            start_seconds_out, recognised_out);
}

ZEL_EXPORT int32_t ZEL_STDCALL ZEL_Import(const IMPORT_REQUEST *request)
{
    lemi::record_vector_path();
    return lemi::run_import(lemi::plugin_state(), request);
}

// The plug-in keeps nothing of an import once it has returned: the message callback is the
// request's, and lives no longer than the call.
ZEL_EXPORT void ZEL_STDCALL ZEL_Shutdown(void) {}

} // extern "C"
