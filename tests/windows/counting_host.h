/* The hosts of the Wine tests that load, link or stress the DLL: host functions that only
 * count what the plug-in hands over and never allocate, so that they work with the memory
 * exhausted too, and a LEMI-424 recording of known samples for them to receive. Plain C, as
 * a host of the public header may be. */
#ifndef ZEL_TESTS_COUNTING_HOST_H
#define ZEL_TESTS_COUNTING_HOST_H

#include <stdint.h>

#include "zel/plugin_api.h"

typedef struct CountedCalls {
    int32_t imports_begun;
    int32_t headers;
    int32_t headers_with_magic;
    int32_t samples;
    int32_t samples_off_pattern; /* samples that are not the recording's Bx..E4 = 1, 2, 3, 1, 2, 3, 4 */
    int32_t messages;
} CountedCalls;

extern CountedCalls counted_calls;

/* All ZEL_HOST_SLOTS_TAKEN slots: the five the plug-in calls, and a stand-in in the others. */
void fill_counting_table(ZEL_HOST_FN table[ZEL_HOST_SLOTS_TAKEN]);

/* A request for names relative to base_directory, with the counting message callback. */
IMPORT_REQUEST counting_request(const char *base_directory, const char *const *names, int32_t count);

/* Writes a LEMI-424 recording of line_count seconds whose every sample converts to
 * 1, 2, 3, 1, 2, 3, 4; 1 when written. */
int write_counted_recording(const char *path, int line_count);

/* 1 when the counts since the last reset show exactly one recording of sample_count such
 * samples and one message; else prints what differs, after what, and gives 0. */
int received_one_recording(const char *what, int32_t sample_count);

void reset_counted_calls(void);

#endif
