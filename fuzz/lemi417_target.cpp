// Reading one LEMI-417 file: its records decoded from memory, then the file read twice through
// read_recording (the second time as the next file of the same import) and through small
// buffers. What reaches the host is compared with the bytes decoded here.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "decoding_oracle.h"
#include "fuzz_support.h"
#include "identification/buffered_input.h"
#include "identification/little_endian.h"
#include "identification/record_head.h"
#include "identification/text.h"
#include "input_model.h"
#include "reader/lemi417_format.h"
#include "reader/recording_reader.h"
#include "reader_host.h"

namespace lemi::fuzz {

namespace {

constexpr std::size_t record_size = 512;
constexpr std::size_t head_size = 32;
constexpr std::size_t sample_size = 30;

bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

LEMI4BINHEAD head_at(Bytes bytes, std::size_t offset)
{
    LEMI4BINHEAD head;
    std::memcpy(head.bytes.data(), bytes.data() + offset, head_size);
    return head;
}

void check_head(const LEMI4BINHEAD &head)
{
    const std::uint8_t *b = head.bytes.data();
    require(head.station_number() == packed_decimal(b[4]), "the station is packed-decimal byte 4");
    const auto seconds = record_time(b);
    require(!seconds || *seconds == head.record_seconds(), "the record time is bytes 5 to 10");
    const LEMI_POSITION p = head.position();
    const double latitude = ((100.0 * packed_decimal(b[11]) + packed_decimal(b[12])) + packed_decimal(b[13]) / 100.0) +
                            packed_decimal(b[14]) / 10000.0;
    require(p.latitude == latitude, "the latitude is DDMM.mmmm of bytes 11 to 14");
    require(p.position_status == (b[26] == 'A' || b[26] == 1 ? position_valid : position_invalid),
            "the position is valid exactly for a GPS status of A or 1");
    require(p.elevation == static_cast<float>(load_i16_le(b + 23)),
            "the elevation is the 16-bit integer at byte 23");
}

// Every complete record header and sample, decoded from memory.
void check_records_in_memory(Bytes bytes)
{
    for (std::size_t record = 0; record + head_size <= bytes.size(); record += record_size) {
        check_head(head_at(bytes, record));
        for (std::size_t sample = record + head_size;
             sample + sample_size <= bytes.size() && sample < record + record_size; sample += sample_size) {
            const LEMI417_SAMPLE raw = decode_lemi417_sample(bytes.data() + sample);
            require(raw[0] >= -8388608 && raw[0] <= 8388607, "a magnetic value has 24 bits");
            const std::array<float, 7> row = lemi417_row(bytes.data() + sample, bytes.data());
            require(same_bits(static_cast<float>(raw[0]) / 100.0f / 90.0f, row[0]), "Bx decodes as 24 bits");
        }
    }
}

std::vector<float> expected_rows(Bytes bytes)
{
    std::vector<float> rows;
    for (std::size_t record = 0; record + record_size <= bytes.size(); record += record_size)
        for (std::size_t k = 0; k < 16; ++k) {
            const auto row = lemi417_row(bytes.data() + record + head_size + k * sample_size, bytes.data());
            rows.insert(rows.end(), row.begin(), row.end());
        }
    return rows;
}

StatusText status_of(std::string_view text)
{
    StatusText status;
    put_padded(status, text);
    return status;
}

struct FILE_FACTS {
    bool usable = false;
    Seconds start = 0;
    double end_time = initial_record_time; // last_record_time after the file
};

FILE_FACTS file_facts(Bytes bytes)
{
    FILE_FACTS facts;
    facts.usable = bytes.size() >= head_size;
    if (!facts.usable)
        return facts;
    facts.start = head_at(bytes, 0).record_seconds();
    const std::size_t records = bytes.size() / record_size;
    facts.end_time = records == 0 ? static_cast<double>(facts.start) - 1.0
                                  : static_cast<double>(head_at(bytes, (records - 1) * record_size).record_seconds()) + 15.0;
    return facts;
}

void check_delivery(const ReaderRecord &record, Bytes bytes)
{
    check_block_split(record);
    const std::vector<float> rows = expected_rows(bytes);
    require(record.values.size() == rows.size(), "every complete record brings 16 samples, nothing else does");
    for (std::size_t i = 0; i < rows.size(); ++i)
        require(same_bits(record.values[i], rows[i]), "a sample arrives as its bytes decode");
}

void read_as_import(const std::string &path, Bytes bytes, bool refuse_header)
{
    ReaderState &state = reader_state();
    ReaderRecord &record = reader_record();
    const FILE_FACTS facts = file_facts(bytes);
    start_reading(state);
    record.refuse_header = refuse_header;
    StatusText status;
    read_recording(status, path, lemi417_kind, reader_host(), state);

    require(record.headers == (facts.usable ? 1 : 0), "a usable first file starts one recording");
    require(status == status_of(facts.usable && !refuse_header ? record.recording_name : ""),
            "the status is the name the host gave, blank when refused or unusable");
    require(state.import_aborted == (facts.usable && refuse_header), "only a refusal aborts");
    require(state.continuity.last_record_time == facts.end_time, "the last record time is the last sample's");
    check_delivery(record, bytes);

    // The same file again, as the next file of the import: it continues the recording exactly
    // when its first sample follows the last one read.
    const bool continues = facts.usable && facts.end_time == static_cast<double>(facts.start) - 1.0;
    record.headers = 0;
    record.block_rows.clear();
    record.values.clear();
    read_recording(status, path, lemi417_kind, reader_host(), state);
    require(record.headers == (facts.usable && !continues ? 1 : 0), "a file that does not continue starts anew");
    require(!continues || status == status_of("---"), "a continuing file reports ---");
    check_delivery(record, bytes);
}

} // namespace

} // namespace lemi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace lemi::fuzz;
    const Bytes bytes(data, size);
    const int descriptors = open_descriptor_count();
    check_records_in_memory(bytes);
    const std::string path = FuzzFolder::instance().write("L12_0101.b01", bytes);
    read_as_import(path, bytes, size % 3 == 0);
    check_buffered_records(path, bytes, lemi::BufferedInput::minimum_buffer + size % 701);
    require(open_descriptor_count() == descriptors, "the reader closes every file it opens");
    return 0;
}
