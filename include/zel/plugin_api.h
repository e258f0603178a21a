/*
 * ZEL.In.Lemi: the plug-in's binary interface, for hosts written in C or C++.
 *
 * The records are laid out in natural alignment; every pointer field and every unread
 * field of IMPORT_REQUEST is pointer-sized, so the 32-bit build has exactly the classic
 * layout (PLUGIN_INFO 32 bytes, IMPORT_REQUEST 40) and the 64-bit build widens them
 * (48 and 80 bytes). The exports are stdcall on 32-bit Windows, the host functions and
 * the message callback cdecl.
 *
 * Calling order. Loading the library runs no code of the plug-in's. ZEL_GetInfo and
 * ZEL_Probe may be called at any time, also before ZEL_Init; ZEL_Import only after a
 * ZEL_Init that returned 0, then any number of times; ZEL_Shutdown when the host is done.
 *
 * Threads. The plug-in has no threads of its own and takes no locks: the host calls the
 * exports one at a time, never two at once. It is not re-entrant: the host functions and
 * the message callback are called synchronously, on the calling thread, from inside
 * ZEL_Import, and must not call back into the plug-in.
 *
 * Ownership. Every pointer the host passes stays the host's: the plug-in reads it, or writes
 * through it where stated, only during the call that brings it, and keeps none of them
 * (ZEL_Init copies the table's function pointers, not the table). Every pointer the plug-in
 * hands out points to the plug-in's memory, for as long as stated with it.
 *
 * Texts and files. The texts the host passes (paths, names) are zero-terminated 8-bit texts,
 * on Windows in the ANSI code page; their trailing blanks do not count. Nothing is cut: a
 * path too long for the system is not opened. Every file is opened read-only and closed
 * before the call that opened it returns.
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

/* An element of the host function table; each slot is cast to its own type below. The
 * functions must stay callable for as long as their table is in use. */
typedef void(ZEL_CDECL *ZEL_HOST_FN)(void);

typedef int32_t(ZEL_CDECL *ZEL_BEGIN_IMPORT_FN)(void);
typedef int32_t(ZEL_CDECL *ZEL_PUT_HEADER_FN)(const uint8_t *header, char *name);
typedef int32_t(ZEL_CDECL *ZEL_PUT_SAMPLES_FN)(const float *rows, int32_t channel_count,
                                               int32_t sample_count);
typedef int32_t(ZEL_CDECL *ZEL_END_IMPORT_FN)(void);
typedef int32_t(ZEL_CDECL *ZEL_IMPORT_VALUE_FN)(void);

/* Called once for each file, right after the plug-in has read it. file_index is the file's
 * 1-based position in the plug-in's reading order (by station, start time and name; null and
 * blank names take no position). text, valid only during the call, is the file's status, at
 * most 128 characters: the name the host gave the recording the file starts, "---" when the
 * file continues the recording open at the host, or empty when the file holds no readable
 * recording or its header was refused. user_data is the request's message_user_data.
 * 0 goes on; any other answer reads no further file. */
typedef int32_t(ZEL_CDECL *ZEL_MESSAGE_CALLBACK)(int32_t file_index, const char *text,
                                                 void *user_data);

/* Slots of the host function table, counted from 1 as the host's array elements. The plug-in
 * calls the five named here, only from inside ZEL_Import; the others are copied and never
 * called, their types are the host's. A null slot is never called: a missing put_header or
 * put_samples counts as a refusal, a missing import_value leaves *import_value_out as it was.
 *
 * A file starts a new recording unless its first sample lies one second after the last one
 * delivered and is of the same station and kind of logger; inside a file, a new recording
 * starts wherever a sample does not lie one second after the one before it (LEMI-417: or is
 * of another station).
 *
 * A refusal by put_header or put_samples does not stop the file: it is read to its end, its
 * later headers and blocks still offered, its message still sent; then ZEL_Import reads no
 * further file and returns 1. */
enum {
    /* Once per ZEL_Import, after the files are identified and ordered, before the first is
     * read. Its answer is ignored. */
    ZEL_SLOT_BEGIN_IMPORT = 1,
    /* Once for each recording, before its samples. header is its header block, name a buffer
     * of ZEL_RECORDING_NAME_SIZE blanks, no terminating zero, into which the host may write
     * the recording's name, blank-padded; both are valid only during the call. The name as
     * the host leaves it, without trailing blanks and cut to 128 characters, becomes the
     * file's message text when the header is accepted and the recording is the file's
     * first. 0 accepts; any other answer refuses. */
    ZEL_SLOT_PUT_HEADER = 2,
    /* For each block of samples: sample_count rows (1 to ZEL_MAX_BLOCK_SAMPLES) of
     * channel_count values (always ZEL_CHANNEL_COUNT), all of the recording last offered to
     * put_header, even a refused one; valid only during the call. 0 accepts; any other answer
     * refuses. */
    ZEL_SLOT_PUT_SAMPLES = 3,
    /* Once per ZEL_Import, after the last file read, also when the import stopped early. Its
     * answer is ignored. */
    ZEL_SLOT_END_IMPORT = 7,
    /* Once per ZEL_Import, after end_import, only when the request's import_value_out is not
     * null; its answer is stored there. */
    ZEL_SLOT_IMPORT_VALUE = 9,
    ZEL_HOST_SLOTS_REQUIRED = 12, /* a table holds at least this many */
    ZEL_HOST_SLOTS_TAKEN = 19     /* the first this many are copied, the rest never read */
};

/* The header block is binary, little-endian, and begins with the text "<ATEXHG>"; it gives
 * the recording's station, start time, position and one channel record per column of the
 * rows. A row is ZEL_CHANNEL_COUNT float32 values (IEEE 754, little-endian) in the order
 * Bx, By, Bz, E1, E2, E3, E4, the rows one after another. Bx, By and Bz are the logged nT
 * divided by 90 (their channel records give the ratio 1/90); E1 to E4 are the logged value
 * divided by 1000 (LEMI-424) or the count divided by 100000 and multiplied by the channel's
 * factor (LEMI-417), which their channel records give. The samples of a recording are one
 * second apart, from its start time on. */
enum {
    ZEL_INTERFACE_VERSION = 1,     /* the one ZEL_Init accepts and ZEL_GetInfo reports */
    ZEL_HEADER_BLOCK_SIZE = 2048,  /* bytes of a header block */
    ZEL_RECORDING_NAME_SIZE = 512, /* bytes of put_header's name buffer */
    ZEL_CHANNEL_COUNT = 7,         /* values of a row */
    ZEL_MAX_BLOCK_SAMPLES = 960    /* rows of a block of samples, at most */
};

/* The bits the plug-in sets in PLUGIN_INFO's plugin_flags, 0x70 in all. What each means is
 * the host's; the plug-in only reports them, so they are named by their value. */
enum {
    ZEL_PLUGIN_FLAG_0x10 = 0x10,
    ZEL_PLUGIN_FLAG_0x20 = 0x20,
    ZEL_PLUGIN_FLAG_0x40 = 0x40
};

/* The host's record, filled by ZEL_GetInfo. The four texts are the plug-in's: zero-terminated,
 * constant and the same on every call while the library is loaded; the host neither changes
 * nor frees them. */
typedef struct PLUGIN_INFO {
    int32_t record_size;       /* sizeof(PLUGIN_INFO) */
    int32_t interface_version; /* ZEL_INTERFACE_VERSION */
    const char *short_name;    /* "Lemi" */
    const char *long_name;     /* "Lemi-424" */
    const char *file_filter;   /* description and file-name pattern pairs, each item ended by "|" */
    const char *format_name;   /* "Lemi-424", a text apart from long_name's */
    int32_t plugin_flags;      /* ZEL_PLUGIN_FLAG_ bits */
    int32_t reserved;          /* 0 */
} PLUGIN_INFO;

/* The host's request to ZEL_Import; read, never written, except *import_value_out. */
typedef struct IMPORT_REQUEST {
    void *unused_0;
    /* The folder the file names are relative to; null or blank: the current folder. A
     * separator is put between it and a name unless it ends in a backslash or a slash. */
    const char *base_directory;
    int32_t file_count; /* 0 or less: no files */
    /* file_count names, each may be null; null and blank names are skipped. A null array
     * holds none. */
    const char *const *file_names;
    void *unused_16;
    void *unused_20;
    void *unused_24;
    ZEL_MESSAGE_CALLBACK message_callback; /* null: no messages */
    void *message_user_data;               /* handed to message_callback unchanged */
    int32_t *import_value_out;             /* null: import_value is not called */
} IMPORT_REQUEST;

/* Hands over the host function table. Accepted, with 0, when version is ZEL_INTERFACE_VERSION
 * and table holds count slots, at least ZEL_HOST_SLOTS_REQUIRED; the first
 * ZEL_HOST_SLOTS_TAKEN at most are copied, the rest never read. Otherwise refused, with 1,
 * and nothing changes: a table accepted before stays in use. A later call may replace the
 * table. */
ZEL_EXPORT int32_t ZEL_STDCALL ZEL_Init(int32_t version, ZEL_HOST_FN const *table, int32_t count);

/* Fills all of *info; writes nothing when info is null. Needs no ZEL_Init. Returns 0. */
ZEL_EXPORT int32_t ZEL_STDCALL ZEL_GetInfo(PLUGIN_INFO *info);

/* Tells whether the file at path is a recording the plug-in reads: LEMI-424 text when the path
 * ends in ".txt" in any letter case, else LEMI-417 binary. Calls no host function. Returns 1
 * when it is, and writes each out-parameter that is not null: station_buffer is zeroed over
 * all station_buffer_size bytes and receives the station number in decimal ("0" for
 * LEMI-424), cut to station_buffer_size - 1 characters so that a zero byte ends it (a size of
 * 0 or less leaves it untouched); *start_seconds_out the first sample's time in seconds since
 * 1970-01-01 00:00:00 (no time zone, no leap seconds; modulo 2^32); *recognised_out 1.
 * Returns 0, writing nothing, for any other file or a null path. */
ZEL_EXPORT int32_t ZEL_STDCALL ZEL_Probe(const char *path, char *station_buffer,
                                         int32_t station_buffer_size, int32_t *start_seconds_out,
                                         int32_t *recognised_out);

/* Imports the request's files: identifies and orders them, calls begin_import, reads each
 * into recordings at the host (put_header, put_samples) and sends its message, then calls
 * end_import and import_value. A refused header or block of samples, or a non-zero answer of
 * the message callback, reads no further file; end_import and import_value follow either way.
 * Each import starts afresh: its first file starts a new recording. Returns 0 when the import
 * ran to its end or the callback stopped it, 1 when the host refused data. Returns 1 at once,
 * calling and writing nothing, for a null request, before any accepted ZEL_Init, or when the
 * memory for the list of files cannot be had. */
ZEL_EXPORT int32_t ZEL_STDCALL ZEL_Import(const IMPORT_REQUEST *request);

/* The host is done. The plug-in holds nothing that needs releasing, so nothing changes: it may
 * be called any number of times, also before ZEL_Init, and a later ZEL_Import needs no new
 * ZEL_Init. */
ZEL_EXPORT void ZEL_STDCALL ZEL_Shutdown(void);

#ifdef __cplusplus
}
#endif

#endif
