/* A library that looks like the plug-in but lacks ZEL_Import: zel-host must refuse to use it. */
#include <stdint.h>

#define EXPORTED __attribute__((visibility("default")))

EXPORTED int32_t ZEL_Init(int32_t version, const void *table, int32_t count)
{
    (void)table;
    return version == 1 && count >= 12 ? 0 : 1;
}

EXPORTED int32_t ZEL_GetInfo(void *info)
{
    (void)info;
    return 0;
}

EXPORTED int32_t ZEL_Probe(const char *path, char *station, int32_t size, int32_t *start, int32_t *recognised)
{
    (void)path, (void)station, (void)size, (void)start, (void)recognised;
    return 0;
}

EXPORTED void ZEL_Shutdown(void) {}
