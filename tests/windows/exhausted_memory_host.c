/* zel_exhausted_memory_host RUNTIME_DLL PLUGIN_DLL
 *
 * A host that has the MinGW runtime DLL (libgcc_s_dw2-1.dll) loaded before the plug-in, as
 * every MinGW- or Qt-built host has, imports many names with its memory exhausted: ZEL_Import
 * must return with one of its results and the host must live. With the memory given back, the
 * next import delivers the recording whole. */
#include <stdio.h>
#include <stdlib.h>

#include "counting_host.h"
#include "plugin_calls.h"

static const char recording_name[] = "exhausted_memory_202301050000.txt";
enum { recording_seconds = 2, name_count = 20000 };

static const char *names[name_count];

/* Everything taken, as a chain through the first word of each block. */
static void *address_space_chain;
static void *heap_chain;

/* Takes the address space down to the allocation granularity, then the C heap down to its
 * smallest blocks. */
static void exhaust_memory(void)
{
    for (SIZE_T size = (SIZE_T)1 << 30; size >= 64 * 1024; size /= 2)
        for (void **block; (block = VirtualAlloc(NULL, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)) != NULL;) {
            *block = address_space_chain;
            address_space_chain = block;
        }
    for (size_t size = 64 * 1024; size >= sizeof(void *); size /= 2)
        for (void **block; (block = malloc(size)) != NULL;) {
            *block = heap_chain;
            heap_chain = block;
        }
}

static void give_memory_back(void)
{
    while (heap_chain != NULL) {
        void *next = *(void **)heap_chain;
        free(heap_chain);
        heap_chain = next;
    }
    while (address_space_chain != NULL) {
        void *next = *(void **)address_space_chain;
        VirtualFree(address_space_chain, 0, MEM_RELEASE);
        address_space_chain = next;
    }
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fputs("usage: zel_exhausted_memory_host RUNTIME_DLL PLUGIN_DLL\n", stderr);
        return 2;
    }
    PluginCalls plugin;
    if (LoadLibraryA(argv[1]) == NULL || !find_plugin_calls(LoadLibraryA(argv[2]), &plugin) ||
        !write_counted_recording(recording_name, recording_seconds)) {
        fprintf(stderr, "FAILED to load %s and %s and to write the recording\n", argv[1], argv[2]);
        return 1;
    }
    ZEL_HOST_FN table[ZEL_HOST_SLOTS_TAKEN];
    fill_counting_table(table);
    if (plugin.init(ZEL_INTERFACE_VERSION, table, ZEL_HOST_SLOTS_TAKEN) != 0) {
        fputs("FAILED: ZEL_Init refused the table\n", stderr);
        return 1;
    }
    for (int i = 0; i < name_count; ++i)
        names[i] = recording_name;

    IMPORT_REQUEST request = counting_request(".", names, name_count);
    exhaust_memory();
    const int32_t starved = plugin.import(&request);
    give_memory_back();
    if (starved != 0 && starved != 1) {
        fprintf(stderr, "FAILED: ZEL_Import with the memory exhausted returned %d\n", (int)starved);
        return 1;
    }

    request = counting_request(".", names, 1);
    reset_counted_calls();
    const int32_t fed = plugin.import(&request);
    plugin.shutdown();
    if (fed != 0 || !received_one_recording("the import with the memory given back", recording_seconds))
        return 1;
    printf("ZEL_Import with the memory exhausted returned %d; the next import delivered the recording\n",
           (int)starved);
    return 0;
}
