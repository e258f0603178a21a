/* zel_unload_cycles_host PLUGIN_DLL CYCLES
 *
 * A host that loads its plug-in for each job: CYCLES times LoadLibrary, ZEL_Init, an import,
 * ZEL_Shutdown and FreeLibrary. Afterwards the process must hold as many handles as before
 * and have grown its committed memory by less than 64 KB in all. */
#include <stdio.h>
#include <stdlib.h>

#include "counting_host.h"
#include "plugin_calls.h"

static const char recording_name[] = "unload_cycles_202301050000.txt";
enum { recording_seconds = 1000 };
static const SIZE_T growth_allowed = 64 * 1024;

/* Handle values are multiples of 4; a process of this size holds them far below 64K. */
static int open_handles(void)
{
    int count = 0;
    for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
        DWORD flags;
        if (GetHandleInformation((HANDLE)value, &flags))
            ++count;
    }
    return count;
}

static SIZE_T committed_private_bytes(void)
{
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char *at = NULL; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
        const char *next = (const char *)region.BaseAddress + region.RegionSize;
        if (next <= at)
            break;
        at = next;
    }
    return total;
}

/* One job; 1 when the plug-in loaded and delivered the recording. */
static int run_cycle(const char *plugin_path, const ZEL_HOST_FN *table)
{
    const HMODULE module = LoadLibraryA(plugin_path);
    PluginCalls plugin;
    if (module == NULL || !find_plugin_calls(module, &plugin)) {
        fprintf(stderr, "FAILED to load %s\n", plugin_path);
        return 0;
    }
    const char *names[] = {recording_name};
    const IMPORT_REQUEST request = counting_request(".", names, 1);
    reset_counted_calls();
    const int delivered = plugin.init(ZEL_INTERFACE_VERSION, table, ZEL_HOST_SLOTS_TAKEN) == 0 &&
                          plugin.import(&request) == 0 &&
                          received_one_recording("an import of the cycle", recording_seconds);
    plugin.shutdown();
    return FreeLibrary(module) && delivered;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fputs("usage: zel_unload_cycles_host PLUGIN_DLL CYCLES\n", stderr);
        return 2;
    }
    const int cycles = atoi(argv[2]);
    ZEL_HOST_FN table[ZEL_HOST_SLOTS_TAKEN];
    fill_counting_table(table);
    /* The first cycle lets Wine and the C runtime set up what they keep for the process. */
    if (!write_counted_recording(recording_name, recording_seconds) || !run_cycle(argv[1], table))
        return 1;
    const int handles_before = open_handles();
    const SIZE_T committed_before = committed_private_bytes();
    for (int cycle = 0; cycle < cycles; ++cycle)
        if (!run_cycle(argv[1], table))
            return 1;
    const int handles_after = open_handles();
    const SIZE_T committed_after = committed_private_bytes();

    const long long growth = (long long)committed_after - (long long)committed_before;
    printf("%d cycles: open handles %d -> %d, committed private memory %lu -> %lu bytes (%+lld)\n", cycles,
           handles_before, handles_after, (unsigned long)committed_before, (unsigned long)committed_after,
           growth);
    const int flat = handles_after <= handles_before && growth < (long long)growth_allowed;
    if (!flat)
        fputs("FAILED: the cycles leave handles or memory behind\n", stderr);
    return flat ? 0 : 1;
}
