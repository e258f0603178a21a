// The host functions a test host hands the plug-in, and the record of every call the plug-in
// makes into them, in order. The Linux suite's fake host and the Windows test host are both
// this host, so the two builds of the plug-in are seen and answered alike.
//
// The plug-in's host functions take no user data, so the calls reach the host through one
// process-wide pointer: at most one RecordingHost exists at a time. Everything runs on the
// calling thread, as the plug-in requires.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "zel/plugin_api.h"

namespace lemi::test {

enum class CallKind {
    begin_import,   // slot 1
    put_header,     // slot 2
    put_samples,    // slot 3
    end_import,     // slot 7
    import_value,   // slot 9
    message,        // the request's message callback
    unexpected_slot // any other slot: the plug-in must never call one
};

struct HostCall {
    CallKind kind = CallKind::begin_import;
    int table = 0;          // the table (see host_table) whose slot was called; 0 for messages
    std::int32_t answer = 0; // what the host returned to the plug-in

    // put_header
    std::vector<std::uint8_t> header{}; // all 2048 bytes
    bool name_buffer_blank = false;   // the 512-byte name buffer held only blanks on entry
    std::string name{};               // what the host wrote at the start of the name buffer

    // put_samples
    std::int32_t channel_count = 0;
    std::int32_t sample_count = 0;
    std::vector<float> values{}; // channel_count x sample_count values, sample-major, when kept

    // message
    std::int32_t file_index = 0;
    std::string text{};             // the zero-terminated text, at most 512 bytes read
    bool user_data_matches = false; // the callback got the request's message_user_data
};

struct HostAnswers {
    // Refuse (see refusal) the Nth call of put_header / put_samples within one import,
    // counted from 1; 0 refuses none. Every other call is accepted.
    int refuse_header_at = 0;
    int refuse_samples_at = 0;
    // Stop at the Nth message of one import; 0 never stops.
    int stop_at_message = 0;
    // What a refusal or a stop answers: the plug-in must take any non-zero answer for one.
    std::int32_t refusal = 1;
    // What slot 9 (host_import_value) returns.
    std::int32_t import_value = 4711;
    // Keep the values of every sample block (a day of data is 2.4 MB); off keeps the counts.
    bool keep_sample_values = true;
    // The name written into the recording-name buffer for the Nth header of an import, without
    // terminator (the rest of the buffer stays as the plug-in left it). Unset: "Recording N".
    std::function<std::string(int header_number, const std::uint8_t *header)> recording_name{};
};

// A host function table of `size` slots. Slots 1, 2, 3, 7 and 9 are the fake host's functions;
// every other slot is a function that records an unexpected call. Calls through this table
// carry `table` (0 or 1) in HostCall::table, so that a replaced table can be told from the
// first. Slots listed in null_slots (numbers from 1) are null.
std::vector<ZEL_HOST_FN> host_table(int size, int table = 0, const std::set<int> &null_slots = {});

// The message callback every request of a RecordingHost names, and the user data it expects.
ZEL_MESSAGE_CALLBACK recording_message_callback();
void *recording_message_user_data();

class RecordingHost {
  public:
    explicit RecordingHost(HostAnswers answers = {});
    RecordingHost(const RecordingHost &) = delete;
    RecordingHost &operator=(const RecordingHost &) = delete;
    ~RecordingHost();

    HostAnswers &answers() { return answers_; }
    const std::vector<HostCall> &calls() const { return calls_; }
    std::vector<HostCall> calls_of(CallKind kind) const;
    void clear_calls() { calls_.clear(); }
    // The counters of HostAnswers start afresh, as each import does.
    void restart_counters();

    // The recording hooks behind the table's functions and the message callback.
    std::int32_t on_begin_import(int table);
    std::int32_t on_put_header(int table, const std::uint8_t *header, char *name);
    std::int32_t on_put_samples(int table, const float *rows, std::int32_t channel_count,
                                std::int32_t sample_count);
    std::int32_t on_end_import(int table);
    std::int32_t on_import_value(int table);
    std::int32_t on_message(std::int32_t file_index, const char *text, void *user_data);
    void on_unexpected_slot(int table);

  private:
    HostAnswers answers_;
    std::vector<HostCall> calls_;
    int headers_ = 0;
    int sample_blocks_ = 0;
    int messages_ = 0;
};

} // namespace lemi::test
