// The Windows test host's side of the plug-in: a host function table and a message callback
// that answer like the Linux fake host and write every call into a host record.
#pragma once

#include <cstdint>
#include <vector>

#include "zel/plugin_api.h"
#include "windows/host_record.h"

namespace lemi::windows_host {

struct HostAnswers {
    // Answer 1 to the Nth put_header / put_samples / message of one import; 0 never.
    int refuse_header_at = 0;
    int refuse_samples_at = 0;
    int stop_at_message = 0;
    std::int32_t import_value = 4711;
};

// The host's calls go to one process-wide record, as the plug-in's host functions take no
// user data; the host is single-threaded, like every host of the plug-in.
class RecordingHost {
  public:
    RecordingHost(host_record::Writer &record, HostAnswers answers);
    RecordingHost(const RecordingHost &) = delete;
    RecordingHost &operator=(const RecordingHost &) = delete;
    ~RecordingHost();

    // A table of all 19 slots: 1, 2, 3, 7 and 9 answer, every other one records a call
    // the plug-in must never make.
    const ZEL_HOST_FN *table() const { return table_.data(); }
    ZEL_MESSAGE_CALLBACK message_callback() const;
    void *message_user_data() const;
    // Starts the counters of HostAnswers afresh, as each import does.
    void restart_counters();

    std::int32_t on_put_header(const std::uint8_t *header, char *name);
    std::int32_t on_put_samples(const float *rows, std::int32_t channel_count, std::int32_t sample_count);
    std::int32_t on_message(std::int32_t file_index, const char *text, void *user_data);
    host_record::Writer &record() { return record_; }
    const HostAnswers &answers() const { return answers_; }

  private:
    host_record::Writer &record_;
    HostAnswers answers_;
    std::vector<ZEL_HOST_FN> table_;
    int headers_ = 0;
    int sample_blocks_ = 0;
    int messages_ = 0;
};

} // namespace lemi::windows_host
