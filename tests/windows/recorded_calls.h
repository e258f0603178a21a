// The calls a RecordingHost received, written into a host record: the Windows test host and
// the Linux comparison turn the same calls into the same bytes.
#pragma once

#include <vector>

#include "support/recording_host.h"
#include "windows/host_record.h"

namespace lemi::host_record {

inline void add_call(const test::HostCall &call, Writer &record)
{
    using test::CallKind;
    switch (call.kind) {
    case CallKind::begin_import:
        return record.add_begin_import();
    case CallKind::put_header:
        return record.add_put_header(call.header.data(), call.header.size(), call.name_buffer_blank, call.name,
                                     call.answer);
    case CallKind::put_samples:
        return record.add_put_samples(call.channel_count, call.sample_count, call.values.data(), call.values.size(),
                                      call.answer);
    case CallKind::end_import:
        return record.add_end_import();
    case CallKind::import_value:
        return record.add_import_value(call.answer);
    case CallKind::message:
        return record.add_message(call.file_index, call.text, call.user_data_matches, call.answer);
    case CallKind::unexpected_slot:
        return record.add_unexpected_slot();
    }
}

inline void add_calls(const std::vector<test::HostCall> &calls, Writer &record)
{
    for (const test::HostCall &call : calls)
        add_call(call, record);
}

} // namespace lemi::host_record
