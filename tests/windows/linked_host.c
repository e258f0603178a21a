/* zel_linked_host: a C host linked against the DLL's import library, as a host built with
 * the public header links: it calls the exports by the stdcall names its compiler gives
 * them, without LoadLibrary. It probes and imports a recording it writes itself. */
#include <stdio.h>
#include <string.h>

#include "counting_host.h"

static const char recording_name[] = "linked_host_202301050000.txt";
enum { recording_seconds = 1500 };

static int check(int condition, const char *what)
{
    if (!condition)
        fprintf(stderr, "FAILED: %s\n", what);
    return condition;
}

int main(void)
{
    if (!check(write_counted_recording(recording_name, recording_seconds), "writing the recording"))
        return 1;
    ZEL_HOST_FN table[ZEL_HOST_SLOTS_TAKEN];
    fill_counting_table(table);
    int passed = check(ZEL_Init(ZEL_INTERFACE_VERSION, table, ZEL_HOST_SLOTS_TAKEN) == 0, "ZEL_Init accepts");

    PLUGIN_INFO info;
    memset(&info, 0, sizeof info);
    passed &= check(ZEL_GetInfo(&info) == 0 && info.record_size == 32 && strcmp(info.short_name, "Lemi") == 0,
                    "ZEL_GetInfo fills the information record");

    char station[32];
    int32_t start_seconds = 0;
    int32_t recognised = 0;
    passed &= check(ZEL_Probe(recording_name, station, sizeof station, &start_seconds, &recognised) == 1 &&
                        recognised == 1 && strcmp(station, "0") == 0,
                    "ZEL_Probe recognises the LEMI-424 recording of station 0");

    const char *names[] = {recording_name};
    const IMPORT_REQUEST request = counting_request(".", names, 1);
    reset_counted_calls();
    passed &= check(ZEL_Import(&request) == 0, "ZEL_Import finishes");
    passed &= received_one_recording("the linked import", recording_seconds);
    ZEL_Shutdown();
    return passed ? 0 : 1;
}
