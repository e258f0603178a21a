/*
 * Hands the plug-in a table of C functions and turns each call into an event of the host record.
 * The slots carry no context argument, so they find their RecordingHost through active_host, which
 * the constructor sets and the destructor clears. The on_ methods count the call, choose an answer
 * by comparing the count with HostAnswers, record both data and answer, and return that answer to
 * the plug-in.
 */
#include "windows/recording_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/host_slots.h"
#include "support/bounded_text.h"

namespace lemi::windows_host {

namespace {

// One host may be alive at a time, and it must outlive every plug-in call that can reach a slot.
RecordingHost *active_host = nullptr;

// Called from inside the plug-in, where nothing can be reported but by stopping. The slots
// are noexcept for the same reason: no exception may unwind through the plug-in.
RecordingHost &host()
{
    if (active_host == nullptr) {
        std::fputs("the plug-in called a host function with no host alive\n", stderr);
        std::abort();
    }
    return *active_host;
}

std::int32_t ZEL_CDECL begin_import_slot() noexcept
{
    host().record().add_begin_import();
    return 0;
}

std::int32_t ZEL_CDECL put_header_slot(const std::uint8_t *header, char *name) noexcept
{
    return host().on_put_header(header, name);
}

std::int32_t ZEL_CDECL put_samples_slot(const float *rows, std::int32_t channel_count,
                                        std::int32_t sample_count) noexcept
{
    return host().on_put_samples(rows, channel_count, sample_count);
}

std::int32_t ZEL_CDECL end_import_slot() noexcept
{
    host().record().add_end_import();
    return 0;
}

std::int32_t ZEL_CDECL import_value_slot() noexcept
{
    const std::int32_t value = host().answers().import_value;
    host().record().add_import_value(value);
    return value;
}

// Under cdecl the caller removes the arguments, so one function without parameters can stand in
// slots of different signatures.
void ZEL_CDECL unexpected_slot() noexcept
{
    host().record().add_unexpected_slot();
}

std::int32_t ZEL_CDECL message_slot(std::int32_t file_index, const char *text, void *user_data) noexcept
{
    return host().on_message(file_index, text, user_data);
}

// The message callback's user data: any address the plug-in must hand back unchanged.
char message_user_data_token;

} // namespace

RecordingHost::RecordingHost(host_record::Writer &record, HostAnswers answers)
    : record_(record), answers_(answers), table_(ZEL_HOST_SLOTS_TAKEN)
{
    tools::fill_host_table(table_, {.begin_import = &begin_import_slot,
                                    .put_header = &put_header_slot,
                                    .put_samples = &put_samples_slot,
                                    .end_import = &end_import_slot,
                                    .import_value = &import_value_slot,
                                    .other_slots = &unexpected_slot});
    active_host = this;
}

RecordingHost::~RecordingHost()
{
    active_host = nullptr;
}

ZEL_MESSAGE_CALLBACK RecordingHost::message_callback() const
{
    return &message_slot;
}

void *RecordingHost::message_user_data() const
{
    // Only the address counts; on_message compares it and the character is never read.
    return &message_user_data_token;
}

void RecordingHost::restart_counters()
{
    // The counts start at 1 for the first call after this, and the positions in HostAnswers refer
    // to them.
    headers_ = 0;
    sample_blocks_ = 0;
    messages_ = 0;
}

std::int32_t RecordingHost::on_put_header(const std::uint8_t *header, char *name)
{
    ++headers_;
    // Must be read before the copy below overwrites the buffer the plug-in passed.
    const bool name_buffer_blank =
        std::all_of(name, name + ZEL_RECORDING_NAME_SIZE, [](char c) { return c == ' '; });
    // The first header gets "Recording 1", cut to the buffer if longer. No terminator is written,
    // so the rest of the buffer keeps what the plug-in put there.
    std::string recording_name = "Recording " + std::to_string(headers_);
    recording_name.resize(std::min<std::size_t>(recording_name.size(), ZEL_RECORDING_NAME_SIZE));
    std::copy(recording_name.begin(), recording_name.end(), name);
    // With refuse_header_at 2 the second header gets 1 and the others 0. A value of 0 or less
    // refuses none, as the count is already at least 1.
    const std::int32_t answer = headers_ == answers_.refuse_header_at ? 1 : 0;
    record_.add_put_header(header, ZEL_HEADER_BLOCK_SIZE, name_buffer_blank, recording_name, answer);
    return answer;
}

std::int32_t RecordingHost::on_put_samples(const float *rows, std::int32_t channel_count,
                                           std::int32_t sample_count)
{
    ++sample_blocks_;
    // 7 channels of 100 samples make 700 floats. A zero or negative count gives 0, so rows is not
    // read, while the counts themselves are recorded as received.
    const std::size_t value_count =
        channel_count > 0 && sample_count > 0
            ? static_cast<std::size_t>(channel_count) * static_cast<std::size_t>(sample_count)
            : 0;
    const std::int32_t answer = sample_blocks_ == answers_.refuse_samples_at ? 1 : 0;
    record_.add_put_samples(channel_count, sample_count, rows, value_count, answer);
    return answer;
}

std::int32_t RecordingHost::on_message(std::int32_t file_index, const char *text, void *user_data)
{
    ++messages_;
    const std::int32_t answer = messages_ == answers_.stop_at_message ? 1 : 0;
    // The record keeps whether the user data matched, not its address, which could differ between
    // two hosts whose records should be equal.
    record_.add_message(file_index, test::bounded_text(text, ZEL_RECORDING_NAME_SIZE),
                        user_data == &message_user_data_token, answer);
    return answer;
}

} // namespace lemi::windows_host
