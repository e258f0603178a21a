// A host function table made of plain C functions that record every call the reader makes
// and answer as the test asks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "boundary/host_table.h"

namespace lemi::reader_test {

enum class HostCallKind { begin_import, put_header, put_samples, end_import, import_value };

struct HostCall {
    HostCallKind kind = HostCallKind::begin_import;
    std::array<std::uint8_t, ZEL_HEADER_BLOCK_SIZE> header{}; // put_header: a copy of the block
    std::string name_received;                               // put_header: the 512 bytes as given
    std::int32_t channel_count = 0;                           // put_samples
    std::int32_t sample_count = 0;                            // put_samples
    std::vector<float> rows;                                  // put_samples: channel_count values per sample
};

// The C functions of the table reach their host through a global: the host whose table
// was taken last.
class TestHost {
  public:
    TestHost() = default;
    TestHost(const TestHost &) = delete;
    TestHost &operator=(const TestHost &) = delete;
    ~TestHost();

    // A table of 12 slots, those the reader may call filled; its calls come to this host.
    ZEL_HOST table();

    // Answers: put_header returns header_answer after writing name_to_write (without its
    // terminator) into the name buffer; put_samples call i returns samples_answers[i], 0
    // beyond the list.
    std::int32_t header_answer = 0;
    std::string name_to_write;
    std::vector<std::int32_t> samples_answers;

    std::vector<HostCall> calls;

    std::vector<const HostCall *> headers() const;
    std::vector<std::int32_t> block_sizes() const;
    // Every sample delivered, in order, channel_count values each.
    std::vector<float> all_rows() const;
};

} // namespace lemi::reader_test
