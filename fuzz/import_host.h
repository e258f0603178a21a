// The host of the whole-import target: it answers the plug-in as the fuzz input chose (refuse
// the Nth header or block, stop at the Nth message) and checks, on every call, everything the
// plug-in promises a host.
#pragma once

#include <cstdint>
#include <string>

#include "zel/plugin_api.h"

namespace lemi::fuzz {

struct HostChoices {
    int refuse_header_at = 0;  // 0: none
    int refuse_samples_at = 0; // 0: none
    int stop_at_message = 0;   // 0: never
    bool with_callback = true;
    bool with_value_out = true;
    std::uint8_t naming = 0;   // picks the text written into the recording-name buffer
    int entries = 0;           // non-blank file names of the request
};

// Starts the record of one import.
void begin_watching(const HostChoices &choices);
// The checks after ZEL_Import returned result, with value as found through import_value_out.
void finish_watching(std::int32_t result, std::int32_t value);

// A table of 19 slots whose first `size` the plug-in may take.
const ZEL_HOST_FN *import_host_table();
ZEL_MESSAGE_CALLBACK import_message_callback();
void *import_user_data();
constexpr std::int32_t import_value_answer = 4711;

} // namespace lemi::fuzz
