/*
 * Plays the host's side of an import and tallies what arrives instead of storing it. The callbacks
 * placed in the function table and the message callback placed in the request all add to the one
 * global counted_calls, which the final check compares with a single expected recording. The
 * counts accumulate, so they have to be reset before another import is checked.
 */
#include "counting_host.h"

#include <stdio.h>
#include <string.h>

CountedCalls counted_calls;

/* Tied to the line written by write_counted_recording: 90, 180, 270 there arrive as 1, 2, 3 here,
   and 1000 to 4000 as 1 to 4. Change both together, as the comparison is byte for byte. */
static const float recording_row[ZEL_CHANNEL_COUNT] = {1, 2, 3, 1, 2, 3, 4};

static int32_t ZEL_CDECL begin_import(void)
{
    ++counted_calls.imports_begun;
    return 0;
}

static int32_t ZEL_CDECL put_header(const uint8_t *header, char *name)
{
    (void)name;
    ++counted_calls.headers;
    if (memcmp(header, "<ATEXHG>", 8) == 0)
        ++counted_calls.headers_with_magic;
    return 0;
}

static int32_t ZEL_CDECL put_samples(const float *rows, int32_t channel_count, int32_t sample_count)
{
    /* A wrong channel count marks every row of the block as off pattern, and the short circuit
       then skips the comparison, whose row stride would not fit. */
    for (int32_t i = 0; i < sample_count; ++i)
        if (channel_count != ZEL_CHANNEL_COUNT ||
            memcmp(rows + i * ZEL_CHANNEL_COUNT, recording_row, sizeof recording_row) != 0)
            ++counted_calls.samples_off_pattern;
    counted_calls.samples += sample_count;
    return 0;
}

static int32_t ZEL_CDECL answer_zero(void) { return 0; }

static int32_t ZEL_CDECL count_message(int32_t file_index, const char *text, void *user_data)
{
    (void)file_index;
    (void)text;
    (void)user_data;
    ++counted_calls.messages;
    return 0;
}

void fill_counting_table(ZEL_HOST_FN table[ZEL_HOST_SLOTS_TAKEN])
{
    /* Slots are numbered from 1, the array from 0. Every slot gets the default answer first, so
       the three counting functions must be set after this loop. */
    for (int slot = 1; slot <= ZEL_HOST_SLOTS_TAKEN; ++slot)
        table[slot - 1] = (ZEL_HOST_FN)answer_zero;
    table[ZEL_SLOT_BEGIN_IMPORT - 1] = (ZEL_HOST_FN)begin_import;
    table[ZEL_SLOT_PUT_HEADER - 1] = (ZEL_HOST_FN)put_header;
    table[ZEL_SLOT_PUT_SAMPLES - 1] = (ZEL_HOST_FN)put_samples;
}

IMPORT_REQUEST counting_request(const char *base_directory, const char *const *names, int32_t count)
{
    /* Only the pointers are stored, so the directory and the names must outlive the request.
       Fields not set below stay zero. */
    IMPORT_REQUEST request;
    memset(&request, 0, sizeof request);
    request.base_directory = base_directory;
    request.file_count = count;
    request.file_names = names;
    request.message_callback = count_message;
    return request;
}

int write_counted_recording(const char *path, int line_count)
{
    FILE *file = fopen(path, "w");
    if (file == NULL)
        return 0;
    int written = 1;
    /* Second 75 is written as minute 1, second 15. The hour stays 0, so minutes remain below 60
       only up to 3600 lines. */
    for (int second = 0; second < line_count && written; ++second)
        written = fprintf(file, "2023 1 5 0 %d %d 90 180 270 0 0 1000 2000 3000 4000 0\n", second / 60,
                          second % 60) > 0;
    /* Closing comes first in the condition so that it also happens after a failed write; buffered
       output may fail only here. */
    return fclose(file) == 0 && written;
}

int received_one_recording(const char *what, int32_t sample_count)
{
    const CountedCalls *c = &counted_calls;
    const int as_expected = c->imports_begun == 1 && c->headers == 1 && c->headers_with_magic == 1 &&
                            c->samples == sample_count && c->samples_off_pattern == 0 && c->messages == 1;
    if (!as_expected)
        fprintf(stderr,
                "FAILED after %s: %d imports begun, %d headers (%d with the magic), %d samples "
                "(%d off the recording's values, %d expected), %d messages\n",
                what, c->imports_begun, c->headers, c->headers_with_magic, c->samples,
                c->samples_off_pattern, sample_count, c->messages);
    return as_expected;
}

void reset_counted_calls(void) { memset(&counted_calls, 0, sizeof counted_calls); }
