/*
 * Plays the host for a reader that is run directly: its callbacks check the header and sample
 * blocks they are handed, then note them in one process-wide record. The record, the table and the
 * reader state are function-local statics that outlive an input, so start_reading has to come
 * before each one, or counts and samples of the last input would mix with the new.
 * check_block_split then judges the row counts collected.
 */
#include "reader_host.h"

#include <algorithm>
#include <array>

#include "common/host_slots.h"
#include "fuzz_support.h"

namespace lemi::fuzz {

namespace {

std::int32_t ZEL_CDECL begin_import() { return 0; }

std::int32_t ZEL_CDECL put_header(const std::uint8_t *header, char *name)
{
    check_header_block(header);
    check_name_buffer(name);
    ReaderRecord &record = reader_record();
    ++record.headers;
    // Copies the characters alone, without a closing zero; the buffer is checked first, before
    // this overwrites it.
    std::copy(record.recording_name.begin(), record.recording_name.end(), name);
    // The header is counted even when it is refused.
    return record.refuse_header ? 1 : 0;
}

std::int32_t ZEL_CDECL put_samples(const float *rows, std::int32_t channel_count, std::int32_t sample_count)
{
    check_sample_block(rows, channel_count, sample_count);
    ReaderRecord &record = reader_record();
    record.block_rows.push_back(sample_count);
    // Rows lie end to end, so 7 channels and 960 samples append 6720 floats.
    record.values.insert(record.values.end(), rows, rows + channel_count * sample_count);
    return 0;
}

std::int32_t ZEL_CDECL end_import() { return 0; }

std::int32_t ZEL_CDECL import_value() { return 0; }

void ZEL_CDECL unexpected_slot() { require(false, "the reader calls only slots 2 and 3"); }

ZEL_HOST make_host()
{
    std::array<ZEL_HOST_FN, ZEL_HOST_SLOTS_REQUIRED> table;
    tools::fill_host_table(table, {.begin_import = &begin_import,
                                   .put_header = &put_header,
                                   .put_samples = &put_samples,
                                   .end_import = &end_import,
                                   .import_value = &import_value,
                                   .other_slots = &unexpected_slot});
    ZEL_HOST host;
    require(load_host_table(host, ZEL_INTERFACE_VERSION, table.data(), static_cast<std::int32_t>(table.size())),
            "a table of 12 slots is accepted");
    return host;
}

} // namespace

ReaderRecord &reader_record()
{
    static ReaderRecord record;
    return record;
}

void start_reading(ReaderState &state)
{
    ReaderRecord &record = reader_record();
    // refuse_header and recording_name are left as they are, so a choice made for one input holds
    // until it is changed.
    record.headers = 0;
    record.block_rows.clear();
    record.values.clear();
    state.import_aborted = false;
    reset_continuity(state.continuity);
}

const ZEL_HOST &reader_host()
{
    static const ZEL_HOST host = make_host();
    return host;
}

ReaderState &reader_state()
{
    static ReaderState state;
    return state;
}

void check_block_split(const ReaderRecord &record)
{
    const auto &rows = record.block_rows;
    // The empty test comes first because end() - 1 needs an element. Rows of 960, 960, 17 pass;
    // 960, 17, 960 fail.
    require(rows.empty() || std::all_of(rows.begin(), rows.end() - 1,
                                        [](std::int32_t n) { return n == ZEL_MAX_BLOCK_SAMPLES; }),
            "every block but a file's last holds 960 rows");
}

} // namespace lemi::fuzz
