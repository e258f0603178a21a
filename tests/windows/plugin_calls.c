#include "plugin_calls.h"

/* A FARPROC becomes the export's own type by way of a generic function pointer. */
typedef void (*AnyFunction)(void);

int find_plugin_calls(HMODULE plugin, PluginCalls *calls)
{
    calls->init = (__typeof__(ZEL_Init) *)(AnyFunction)GetProcAddress(plugin, "ZEL_Init");
    calls->import = (__typeof__(ZEL_Import) *)(AnyFunction)GetProcAddress(plugin, "ZEL_Import");
    calls->shutdown = (__typeof__(ZEL_Shutdown) *)(AnyFunction)GetProcAddress(plugin, "ZEL_Shutdown");
    return calls->init != NULL && calls->import != NULL && calls->shutdown != NULL;
}
