#include "file_reading.h"

#include "identification/buffered_input.h"
#include "identification/text.h"
#include "reader_host.h"

namespace lemi::fuzz {

namespace {

StatusText status_of(std::string_view text)
{
    StatusText status;
    put_padded(status, text);
    return status;
}

void check_delivery(const ReaderRecord &record, const FILE_FACTS &facts)
{
    check_block_split(record);
    require(record.values.size() == facts.rows.size(), facts.count_rule);
    for (std::size_t i = 0; i < facts.rows.size(); ++i)
        require(same_bits(record.values[i], facts.rows[i]), facts.value_rule);
}

void read_as_import(const std::string &path, std::int32_t kind, const FILE_FACTS &facts, bool refuse_header)
{
    ReaderState &state = reader_state();
    ReaderRecord &record = reader_record();
    start_reading(state);
    record.refuse_header = refuse_header;
    StatusText status;
    read_recording(status, path, kind, reader_host(), state);

    require(record.headers == (facts.usable ? 1 : 0), "a usable first file starts one recording");
    require(status == status_of(facts.usable && !refuse_header ? record.recording_name : ""),
            "the status is the name the host gave, blank when refused or unusable");
    require(state.import_aborted == (facts.usable && refuse_header), "only a refusal aborts");
    require(state.continuity.last_record_time == facts.end_time, "the last record time is the last sample's");
    check_delivery(record, facts);

    // The same file again, as the next file of the import: it continues the recording exactly
    // when its first sample follows the last one read.
    const bool continues = facts.usable && facts.end_time == static_cast<double>(facts.start) - 1.0;
    record.headers = 0;
    record.block_rows.clear();
    record.values.clear();
    read_recording(status, path, kind, reader_host(), state);
    require(record.headers == (facts.usable && !continues ? 1 : 0), "a file that does not continue starts anew");
    require(!continues || status == status_of("---"), "a continuing file reports ---");
    check_delivery(record, facts);
}

} // namespace

void check_file_reading(Bytes bytes, std::string_view name, std::int32_t kind, const FILE_FACTS &facts,
                        BufferedCheck check_buffered)
{
    const int descriptors = open_descriptor_count();
    const std::string path = FuzzFolder::instance().write(name, bytes);
    read_as_import(path, kind, facts, bytes.size() % 3 == 0);
    check_buffered(path, bytes, BufferedInput::minimum_buffer + bytes.size() % 701);
    require(open_descriptor_count() == descriptors, "the reader closes every file it opens");
}

} // namespace lemi::fuzz
