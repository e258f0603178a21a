/*
 * Plays the host for the plug-in under test. Plain function pointers forward each call to the one
 * live RecordingHost, whose hooks append a HostCall to calls_ and return the answer that answers_
 * selects. The pointers carry no object, so active_host supplies it, and the table number is
 * compiled into each slot function as a template argument. A RecordingHost must therefore exist
 * before the plug-in calls through host_table or the message callback, and must outlive those
 * calls.
 */
#include "support/recording_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <stdexcept>

#include "common/host_slots.h"
#include "support/bounded_text.h"

namespace lemi::test {

namespace {

RecordingHost *active_host = nullptr;

// Called from inside the plug-in, so a missing host cannot be reported by an exception.
RecordingHost &host()
{
    if (active_host == nullptr) {
        std::fputs("the plug-in called a host function with no RecordingHost alive\n", stderr);
        std::abort();
    }
    return *active_host;
}

// The slots are noexcept: an exception from a hook, such as one thrown by answers_.recording_name,
// ends the process instead of unwinding through the plug-in's frames.
template <int Table> std::int32_t ZEL_CDECL begin_import_slot() noexcept { return host().on_begin_import(Table); }

template <int Table> std::int32_t ZEL_CDECL put_header_slot(const std::uint8_t *header, char *name) noexcept
{
    return host().on_put_header(Table, header, name);
}

template <int Table>
std::int32_t ZEL_CDECL put_samples_slot(const float *rows, std::int32_t channel_count,
                                        std::int32_t sample_count) noexcept
{
    return host().on_put_samples(Table, rows, channel_count, sample_count);
}

template <int Table> std::int32_t ZEL_CDECL end_import_slot() noexcept { return host().on_end_import(Table); }

template <int Table> std::int32_t ZEL_CDECL import_value_slot() noexcept { return host().on_import_value(Table); }

template <int Table> void ZEL_CDECL unexpected_slot() noexcept { host().on_unexpected_slot(Table); }

std::int32_t ZEL_CDECL message_callback(std::int32_t file_index, const char *text, void *user_data) noexcept
{
    return host().on_message(file_index, text, user_data);
}

// The message callback's user data: any address the plug-in must hand back unchanged.
char message_user_data_token;

// One instance per table number, so the same slot has a different address in table 0 and table 1,
// and the call itself tells which table it came through.
template <int Table>
constexpr lemi::tools::HostFunctions table_functions{.begin_import = &begin_import_slot<Table>,
                                                     .put_header = &put_header_slot<Table>,
                                                     .put_samples = &put_samples_slot<Table>,
                                                     .end_import = &end_import_slot<Table>,
                                                     .import_value = &import_value_slot<Table>,
                                                     .other_slots = &unexpected_slot<Table>};

} // namespace

std::vector<ZEL_HOST_FN> host_table(int size, int table, const std::set<int> &null_slots)
{
    std::vector<ZEL_HOST_FN> slots;
    // Any number other than 0 selects the second set, so its calls are recorded as table 1.
    const lemi::tools::HostFunctions &functions = table == 0 ? table_functions<0> : table_functions<1>;
    // Slots count from 1 but the vector from 0: slot 9 lies at index 8. A size below 1 gives an
    // empty table.
    for (int slot = 1; slot <= size; ++slot)
        slots.push_back(null_slots.count(slot) != 0 ? nullptr : lemi::tools::slot_function(functions, slot));
    return slots;
}

ZEL_MESSAGE_CALLBACK recording_message_callback() { return &message_callback; }

void *recording_message_user_data() { return &message_user_data_token; }

RecordingHost::RecordingHost(HostAnswers answers) : answers_(std::move(answers))
{
    // The check comes before the assignment, and a constructor that throws runs no destructor, so
    // the host already registered stays active.
    if (active_host != nullptr)
        throw std::logic_error("only one RecordingHost may exist at a time");
    active_host = this;
}

RecordingHost::~RecordingHost() { active_host = nullptr; }

void RecordingHost::restart_counters()
{
    // Only the counters go back to 0; answers_ and the recorded calls stay. No hook does this, not
    // even on_begin_import, so a test that counts per import calls it between imports.
    headers_ = 0;
    sample_blocks_ = 0;
    messages_ = 0;
}

std::vector<HostCall> RecordingHost::calls_of(CallKind kind) const
{
    // The result holds copies in call order, which stay valid after clear_calls.
    std::vector<HostCall> selected;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(selected),
                 [kind](const HostCall &call) { return call.kind == kind; });
    return selected;
}

std::int32_t RecordingHost::on_begin_import(int table)
{
    calls_.push_back({.kind = CallKind::begin_import, .table = table});
    return 0;
}

std::int32_t RecordingHost::on_put_header(int table, const std::uint8_t *header, char *name)
{
    ++headers_;
    HostCall call{.kind = CallKind::put_header, .table = table};
    call.header.assign(header, header + ZEL_HEADER_BLOCK_SIZE);
    // This must look at the buffer before the name is copied into it below.
    call.name_buffer_blank = std::all_of(name, name + ZEL_RECORDING_NAME_SIZE, [](char c) { return c == ' '; });
    call.name = answers_.recording_name ? answers_.recording_name(headers_, header)
                                        : "Recording " + std::to_string(headers_);
    // A longer name is cut to the buffer's size. A shorter one gets no terminator: "Recording 1"
    // overwrites 11 bytes and leaves the rest alone.
    call.name.resize(std::min<std::size_t>(call.name.size(), ZEL_RECORDING_NAME_SIZE));
    std::copy(call.name.begin(), call.name.end(), name);
    // The counter is already raised, so it starts at 1 and a setting of 0 never matches. With 2,
    // the second header is refused and the third accepted again. A refused header is still
    // recorded and its name written.
    call.answer = headers_ == answers_.refuse_header_at ? answers_.refusal : 0;
    calls_.push_back(std::move(call));
    return calls_.back().answer;
}

std::int32_t RecordingHost::on_put_samples(int table, const float *rows, std::int32_t channel_count,
                                      std::int32_t sample_count)
{
    ++sample_blocks_;
    HostCall call{.kind = CallKind::put_samples, .table = table};
    call.channel_count = channel_count;
    call.sample_count = sample_count;
    // The counts are recorded as they came, even when zero or negative, but rows is read only when
    // both are positive: 3 channels of 4 samples keep 12 values.
    if (answers_.keep_sample_values && channel_count > 0 && sample_count > 0)
        call.values.assign(rows, rows + static_cast<std::ptrdiff_t>(channel_count) * sample_count);
    call.answer = sample_blocks_ == answers_.refuse_samples_at ? answers_.refusal : 0;
    calls_.push_back(std::move(call));
    return calls_.back().answer;
}

std::int32_t RecordingHost::on_end_import(int table)
{
    calls_.push_back({.kind = CallKind::end_import, .table = table});
    return 0;
}

std::int32_t RecordingHost::on_import_value(int table)
{
    calls_.push_back({.kind = CallKind::import_value, .table = table, .answer = answers_.import_value});
    return answers_.import_value;
}

std::int32_t RecordingHost::on_message(std::int32_t file_index, const char *text, void *user_data)
{
    ++messages_;
    HostCall call{.kind = CallKind::message};
    call.file_index = file_index;
    call.text = bounded_text(text, ZEL_RECORDING_NAME_SIZE);
    // Only the address is compared; what it points to is never read.
    call.user_data_matches = user_data == &message_user_data_token;
    call.answer = messages_ == answers_.stop_at_message ? answers_.refusal : 0;
    calls_.push_back(std::move(call));
    return calls_.back().answer;
}

void RecordingHost::on_unexpected_slot(int table)
{
    calls_.push_back({.kind = CallKind::unexpected_slot, .table = table});
}

} // namespace lemi::test
