/*
 * ZEL.In.Lemi: the plug-in's binary interface, for hosts written in C or C++.
 *
 * The records are laid out in natural alignment; every pointer field and every unread
 * field of IMPORT_REQUEST is pointer-sized, so the 32-bit build has exactly the classic
 * layout (PLUGIN_INFO 32 bytes, IMPORT_REQUEST 40) and the 64-bit build widens them
 * (48 and 80 bytes). The exports are stdcall on 32-bit Windows, the host functions and
 * the message callback cdecl.
 */
#ifndef ZEL_IN_LEMI_PLUGIN_API_H
#define ZEL_IN_LEMI_PLUGIN_API_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define ZEL_STDCALL __stdcall
#define ZEL_CDECL __cdecl
#else
#define ZEL_STDCALL
#define ZEL_CDECL
#endif

/* Visible outside the plug-in. On Windows the module-definition file exports them, but the
 * link-time optimiser, too, must know that they are used from outside, or it drops them. */
#if defined(ZEL_BUILDING_PLUGIN)
#define ZEL_EXPORT __attribute__((visibility("default")))
#else
#define ZEL_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* An element of the host function table; each slot is cast to its own type below. */
typedef void(ZEL_CDECL *ZEL_HOST_FN)(void);

typedef int32_t(ZEL_CDECL *ZEL_BEGIN_IMPORT_FN)(void);
typedef int32_t(ZEL_CDECL *ZEL_PUT_HEADER_FN)(const uint8_t *header, char *name);
typedef int32_t(ZEL_CDECL *ZEL_PUT_SAMPLES_FN)(const float *rows, int32_t channel_count,
                                               int32_t sample_count);
typedef int32_t(ZEL_CDECL *ZEL_END_IMPORT_FN)(void);
typedef int32_t(ZEL_CDECL *ZEL_IMPORT_VALUE_FN)(void);
typedef int32_t(ZEL_CDECL *ZEL_MESSAGE_CALLBACK)(int32_t file_index, const char *text,
                                                 void *user_data);

/* Slots of the host function table, counted from 1 as the host's array elements. */
enum {
    ZEL_SLOT_BEGIN_IMPORT = 1,
    ZEL_SLOT_PUT_HEADER = 2,
    ZEL_SLOT_PUT_SAMPLES = 3,
    ZEL_SLOT_END_IMPORT = 7,
    ZEL_SLOT_IMPORT_VALUE = 9,
    ZEL_HOST_SLOTS_REQUIRED = 12,
    ZEL_HOST_SLOTS_TAKEN = 19
};

enum {
    ZEL_INTERFACE_VERSION = 1,
    ZEL_HEADER_BLOCK_SIZE = 2048,
    ZEL_RECORDING_NAME_SIZE = 512,
    ZEL_CHANNEL_COUNT = 7,
    ZEL_MAX_BLOCK_SAMPLES = 960
};

typedef struct PLUGIN_INFO {
    int32_t record_size;
    int32_t interface_version;
    const char *short_name;
    const char *long_name;
    const char *file_filter;
    const char *format_name;
    int32_t plugin_flags;
    int32_t reserved;
} PLUGIN_INFO;

typedef struct IMPORT_REQUEST {
    void *unused_0;
    const char *base_directory;
    int32_t file_count;
    const char *const *file_names;
    void *unused_16;
    void *unused_20;
    void *unused_24;
    ZEL_MESSAGE_CALLBACK message_callback;
    void *message_user_data;
    int32_t *import_value_out;
} IMPORT_REQUEST;

ZEL_EXPORT int32_t ZEL_STDCALL ZEL_Init(int32_t version, ZEL_HOST_FN const *table, int32_t count);
ZEL_EXPORT int32_t ZEL_STDCALL ZEL_GetInfo(PLUGIN_INFO *info);
ZEL_EXPORT int32_t ZEL_STDCALL ZEL_Probe(const char *path, char *station_buffer,
                                         int32_t station_buffer_size, int32_t *start_seconds_out,
                                         int32_t *recognised_out);
ZEL_EXPORT int32_t ZEL_STDCALL ZEL_Import(const IMPORT_REQUEST *request);
ZEL_EXPORT void ZEL_STDCALL ZEL_Shutdown(void);

#ifdef __cplusplus
}
#endif

#endif
