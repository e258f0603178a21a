/*
 * Plays the host's side of the function table: each C function appends its call to the active
 * TestHost and answers from that host's fields. A test sets the answers, takes the table, lets the
 * reader call it, and then looks through the calls, which stay in the order they came.
 */
#include "reader/test_host.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "common/host_slots.h"

namespace lemi::reader_test {

namespace {

// Null until table() is called. The functions use it without a check, so a table may be called
// only while its host lives.
TestHost *active_host = nullptr;

HostCall call_of(HostCallKind kind)
{
    HostCall call;
    call.kind = kind;
    return call;
}

void record(HostCallKind kind) { active_host->calls.push_back(call_of(kind)); }

} // namespace

extern "C" {

static std::int32_t ZEL_CDECL test_begin_import(void)
{
    record(HostCallKind::begin_import);
    return 0;
}

static std::int32_t ZEL_CDECL test_put_header(const std::uint8_t *header, char *name)
{
    HostCall call = call_of(HostCallKind::put_header);
    std::memcpy(call.header.data(), header, call.header.size());
    // The name must be copied before the answer is written into the same buffer, or name_received
    // would show the host's own text.
    call.name_received.assign(name, ZEL_RECORDING_NAME_SIZE);
    active_host->calls.push_back(std::move(call));
    const std::string &written = active_host->name_to_write;
    // At most 512 bytes are written and no terminator is added: "Recording 1" replaces the first
    // 11 bytes and leaves the rest as the reader gave them.
    std::memcpy(name, written.data(), std::min<std::size_t>(written.size(), ZEL_RECORDING_NAME_SIZE));
    return active_host->header_answer;
}

static std::int32_t ZEL_CDECL test_put_samples(const float *rows, std::int32_t channel_count,
                                               std::int32_t sample_count)
{
    HostCall call = call_of(HostCallKind::put_samples);
    call.channel_count = channel_count;
    call.sample_count = sample_count;
    call.rows.assign(rows, rows + static_cast<std::ptrdiff_t>(channel_count) * sample_count);
    active_host->calls.push_back(std::move(call));
    // This call is already in the list, so the count less one is its index from 0. Counting before
    // the push would wrap below zero at the first block. With answers {1}, the first block gets 1
    // and the second 0.
    const std::size_t index = active_host->block_sizes().size() - 1;
    const std::vector<std::int32_t> &answers = active_host->samples_answers;
    return index < answers.size() ? answers[index] : 0;
}

static std::int32_t ZEL_CDECL test_end_import(void)
{
    record(HostCallKind::end_import);
    return 0;
}

static std::int32_t ZEL_CDECL test_import_value(void)
{
    record(HostCallKind::import_value);
    return 0;
}

} // extern "C"

TestHost::~TestHost()
{
    // A host whose table was taken later stays active when an older one is destroyed.
    if (active_host == this)
        active_host = nullptr;
}

ZEL_HOST TestHost::table()
{
    active_host = this;
    std::array<ZEL_HOST_FN, ZEL_HOST_SLOTS_REQUIRED> slots{};
    lemi::tools::fill_host_table(slots, {.begin_import = &test_begin_import,
                                         .put_header = &test_put_header,
                                         .put_samples = &test_put_samples,
                                         .end_import = &test_end_import,
                                         .import_value = &test_import_value});
    ZEL_HOST host;
    if (!load_host_table(host, ZEL_INTERFACE_VERSION, slots.data(), static_cast<std::int32_t>(slots.size())))
        throw std::logic_error("the test host table was refused");
    return host;
}

// The pointers lead into calls, so they hold only until another call is recorded or the host goes
// away.
std::vector<const HostCall *> TestHost::headers() const
{
    std::vector<const HostCall *> found;
    for (const HostCall &call : calls)
        if (call.kind == HostCallKind::put_header)
            found.push_back(&call);
    return found;
}

std::vector<std::int32_t> TestHost::block_sizes() const
{
    std::vector<std::int32_t> sizes;
    for (const HostCall &call : calls)
        if (call.kind == HostCallKind::put_samples)
            sizes.push_back(call.sample_count);
    return sizes;
}

std::vector<float> TestHost::all_rows() const
{
    std::vector<float> rows;
    for (const HostCall &call : calls)
        if (call.kind == HostCallKind::put_samples)
            rows.insert(rows.end(), call.rows.begin(), call.rows.end());
    return rows;
}

} // namespace lemi::reader_test
