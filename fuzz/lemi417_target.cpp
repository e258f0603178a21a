// Reading one LEMI-417 file: its records decoded here, then the bytes read twice through
// read_recording (the second time as the next file of the same import) and through small
// buffers. What reaches the sink is compared with the bytes decoded here.
#include <cstdint>
#include <cstring>
#include <vector>

#include "zel/little_endian.h"
#include "decoding_oracle.h"
#include "file_reading.h"
#include "fuzz_support.h"
#include "input_model.h"
#include "lemi417/record.h"

namespace lemi::fuzz {

namespace {

constexpr std::size_t record_size = 512;
constexpr std::size_t head_size = 32;
constexpr std::size_t sample_size = 30;

Lemi417Head head_at(Bytes bytes, std::size_t offset)
{
    Lemi417Head head;
    std::memcpy(head.bytes.data(), bytes.data() + offset, head_size);
    return head;
}

void check_head(const Lemi417Head &head)
{
    const std::uint8_t *b = head.bytes.data();
    require(head.station_number() == packed_decimal(b[4]), "the station is packed-decimal byte 4");
    const auto seconds = record_time(b);
    require(!seconds || *seconds == head.record_seconds(), "the record time is bytes 5 to 10");
    require(lemi::holds_calendar_time(head) == holds_calendar_time(b),
            "a head holds a calendar time when bytes 5 to 10 are packed decimals of a real date and time");
    const Position p = head.position();
    const double latitude = ((100.0 * packed_decimal(b[11]) + packed_decimal(b[12])) + packed_decimal(b[13]) / 100.0) +
                            packed_decimal(b[14]) / 10000.0;
    require(p.latitude == latitude, "the latitude is DDMM.mmmm of bytes 11 to 14");
    require(p.valid == (b[26] == 'A' || b[26] == 1), "the position is valid exactly for a GPS status of A or 1");
    require(p.elevation == static_cast<float>(zel::load_i16_le(b + 23)),
            "the elevation is the 16-bit integer at byte 23");
}

// Every complete record header and sample, decoded from memory.
void check_records_in_memory(Bytes bytes)
{
    for (std::size_t record = 0; record + head_size <= bytes.size(); record += record_size) {
        check_head(head_at(bytes, record));
        for (std::size_t sample = record + head_size;
             sample + sample_size <= bytes.size() && sample < record + record_size; sample += sample_size) {
            const std::int32_t bx = zel::load_i24_le(bytes.data() + sample);
            require(bx >= -8388608 && bx <= 8388607, "a magnetic value has 24 bits");
            const std::array<float, 7> row = lemi417_row(bytes.data() + sample, bytes.data());
            require(same_bits(static_cast<float>(bx) / 100.0f / 90.0f, row[0]), "Bx decodes as 24 bits");
        }
    }
}

// The records as the sink must receive them: a record whose head holds no calendar time gives
// nothing; a record that does not follow the last sample delivered by one second, or comes
// from another station, starts a recording, whose factors its rows take. The file's first rows
// take those of recording_head: its own first record's, or those of the recording it continues.
std::vector<float> walk_records(Bytes bytes, const std::uint8_t *recording_head, FileFacts &facts)
{
    std::vector<float> rows;
    facts.recording_starts.clear();
    std::int64_t last = facts.start - 1;
    std::int32_t station = facts.first_station;
    for (std::size_t record = 0; record + record_size <= bytes.size(); record += record_size) {
        const std::uint8_t *head = bytes.data() + record;
        if (!holds_calendar_time(head))
            continue;
        const std::int64_t time = *record_time(head);
        if (time != last + 1 || packed_decimal(head[4]) != station) {
            facts.recording_starts.push_back(rows.size() / 7);
            recording_head = head;
            station = packed_decimal(head[4]);
        }
        for (std::size_t k = 0; k < 16; ++k) {
            const auto row = lemi417_row(head + head_size + k * sample_size, recording_head);
            rows.insert(rows.end(), row.begin(), row.end());
        }
        last = time + 15;
    }
    facts.end_time = last;
    facts.last_station = station;
    facts.last_recording_head = recording_head;
    return rows;
}

FileFacts file_facts(Bytes bytes)
{
    FileFacts facts;
    facts.count_rule = "every complete record whose head holds a calendar time brings 16 samples, nothing else does";
    facts.value_rule = "a sample arrives as its bytes decode, with the factors of its recording's first record";
    facts.usable = bytes.size() >= head_size && holds_calendar_time(bytes.data());
    if (!facts.usable)
        return facts;
    facts.start = head_at(bytes, 0).record_seconds();
    facts.first_station = packed_decimal(bytes[4]);
    facts.rows = walk_records(bytes, bytes.data(), facts);
    facts.continued_rows = walk_records(bytes, facts.last_recording_head, facts);
    return facts;
}

} // namespace

} // namespace lemi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace lemi::fuzz;
    const Bytes bytes(data, size);
    check_records_in_memory(bytes);
    check_file_reading(bytes, lemi::FileKind::lemi417, file_facts(bytes), &check_buffered_records);
    return 0;
}
