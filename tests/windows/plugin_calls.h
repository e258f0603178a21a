/* The exports a C host calls after LoadLibrary, looked up by their plain names. */
#ifndef ZEL_TESTS_PLUGIN_CALLS_H
#define ZEL_TESTS_PLUGIN_CALLS_H

#include <windows.h>

#include "zel/plugin_api.h"

typedef struct PluginCalls {
    __typeof__(ZEL_Init) *init;
    __typeof__(ZEL_Import) *import;
    __typeof__(ZEL_Shutdown) *shutdown;
} PluginCalls;

/* 1 when all three resolved. */
int find_plugin_calls(HMODULE plugin, PluginCalls *calls);

#endif
