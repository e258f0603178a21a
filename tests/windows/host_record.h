// The record a test host keeps of one session with the plug-in: every probe result, every
// call the plug-in makes into the host, and the import's outcome, in order, as bytes.
// The Windows host writes it under Wine and the Linux test builds it from the fake host, so
// equal records mean the two builds of the plug-in gave the host the same data.
//
// An event is one tag byte, its payload length (4 bytes) and the payload; every integer
// and float is stored little-endian. Paths never enter the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zel/little_endian.h"

namespace lemi::host_record {

enum Tag : char {
    probe = 'P',
    init = 'I',
    begin_import = 'B',
    put_header = 'H',
    put_samples = 'S',
    end_import = 'E',
    import_value = 'V',
    message = 'M',
    unexpected_slot = 'U',
    outcome = 'R'
};

// The station buffer a host hands to ZEL_Probe, preset to this byte.
constexpr std::size_t probe_station_size = 32;
constexpr std::uint8_t probe_station_fill = 0x55;
// What the probe's integer out-parameters hold before the call.
constexpr std::int32_t probe_out_unset = -7;

class Writer {
  public:
    void add_probe(std::int32_t result, const std::uint8_t *station, std::int32_t start_seconds,
                   std::int32_t recognised)
    {
        begin(probe);
        add_i32(result);
        bytes_.insert(bytes_.end(), station, station + probe_station_size);
        add_i32(start_seconds);
        add_i32(recognised);
        end();
    }

    void add_init(std::int32_t result) { add_i32_event(init, result); }
    void add_begin_import() { add_empty(begin_import); }

    void add_put_header(const std::uint8_t *header, std::size_t header_size, bool name_buffer_blank,
                        std::string_view name, std::int32_t answer)
    {
        begin(put_header);
        add_i32(answer);
        bytes_.push_back(name_buffer_blank ? 1 : 0);
        add_text(name);
        bytes_.insert(bytes_.end(), header, header + header_size);
        end();
    }

    void add_put_samples(std::int32_t channel_count, std::int32_t sample_count, const float *values,
                         std::size_t value_count, std::int32_t answer)
    {
        begin(put_samples);
        add_i32(answer);
        add_i32(channel_count);
        add_i32(sample_count);
        for (std::size_t i = 0; i < value_count; ++i) {
            std::uint8_t word[4];
            zel::store_f32_le(word, values[i]);
            bytes_.insert(bytes_.end(), word, word + 4);
        }
        end();
    }

    void add_end_import() { add_empty(end_import); }
    void add_import_value(std::int32_t answer) { add_i32_event(import_value, answer); }

    void add_message(std::int32_t file_index, std::string_view text, bool user_data_matches,
                     std::int32_t answer)
    {
        begin(message);
        add_i32(answer);
        add_i32(file_index);
        bytes_.push_back(user_data_matches ? 1 : 0);
        add_text(text);
        end();
    }

    void add_unexpected_slot() { add_empty(unexpected_slot); }

    // The import's result, and the value found through import_value_out when one was passed.
    void add_outcome(std::int32_t result, bool has_value, std::int32_t value)
    {
        begin(outcome);
        add_i32(result);
        bytes_.push_back(has_value ? 1 : 0);
        add_i32(has_value ? value : 0);
        end();
    }

    const std::vector<std::uint8_t> &bytes() const { return bytes_; }

  private:
    void begin(Tag tag)
    {
        bytes_.push_back(static_cast<std::uint8_t>(tag));
        length_at_ = bytes_.size();
        bytes_.resize(bytes_.size() + 4);
    }

    void end()
    {
        const std::size_t payload = bytes_.size() - length_at_ - 4;
        zel::store_u32_le(bytes_.data() + length_at_, static_cast<std::uint32_t>(payload));
    }

    void add_i32(std::int32_t value)
    {
        std::uint8_t word[4];
        zel::store_u32_le(word, static_cast<std::uint32_t>(value));
        bytes_.insert(bytes_.end(), word, word + 4);
    }

    void add_text(std::string_view text)
    {
        add_i32(static_cast<std::int32_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }

    void add_empty(Tag tag)
    {
        begin(tag);
        end();
    }

    void add_i32_event(Tag tag, std::int32_t value)
    {
        begin(tag);
        add_i32(value);
        end();
    }

    std::vector<std::uint8_t> bytes_;
    std::size_t length_at_ = 0;
};

struct Event {
    char tag = 0;
    std::size_t offset = 0; // of the payload within the record
    std::size_t size = 0;
};

// The events of a record; a truncated last event ends the list.
inline std::vector<Event> events_of(const std::vector<std::uint8_t> &record)
{
    std::vector<Event> events;
    std::size_t at = 0;
    while (record.size() - at >= 5) {
        const std::size_t size = zel::load_u32_le(record.data() + at + 1);
        if (record.size() - at - 5 < size)
            break;
        events.push_back({static_cast<char>(record[at]), at + 5, size});
        at += 5 + size;
    }
    return events;
}

} // namespace lemi::host_record
