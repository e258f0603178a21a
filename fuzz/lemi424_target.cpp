// Reading one LEMI-424 file: its first lines split and converted from memory (numbers compared
// with the C library's correctly rounded conversions, line_model.cpp), then the file read twice through
// read_recording and through small buffers. What reaches the host is compared with the
// lines converted from memory.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "identification/buffered_input.h"
#include "identification/civil_time.h"
#include "identification/text.h"
#include "input_model.h"
#include "line_model.h"
#include "reader/lemi424_format.h"
#include "reader/recording_reader.h"
#include "reader_host.h"

namespace lemi::fuzz {

namespace {

// Enough lines to meet every form of field; long files matter to the reading, not to the fields.
constexpr std::size_t lines_checked_by_field = 64;

bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

bool separates(char c) { return c == ' ' || c == '\t' || c == ','; }

void check_line(std::string_view line)
{
    std::int32_t fields = 0;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && separates(line[at]))
            ++at;
        std::size_t end = at;
        while (end < line.size() && !separates(line[end]))
            ++end;
        if (end > at) {
            ++fields;
            check_field_conversions(line.substr(at, end - at));
        }
        at = end;
    }
    require(count_fields(line) == fields, "fields are runs between blanks, tabs and commas");
    require(has_used_part(line) == (line.find_first_not_of(" \t\r") != std::string_view::npos),
            "a line has a used part when it holds more than blanks, tabs and carriage returns");
    check_line_values(line);
}

// What the reader must make of the file, from its lines converted in memory.
struct FILE_FACTS {
    bool usable = false;
    Seconds start = 0;
    std::vector<float> rows;
    double end_time = initial_record_time;
};

std::array<float, 7> row_of(const LEMI424_LINE &v, bool electric)
{
    if (!electric)
        return {v.bx / 90.0f, v.by / 90.0f, v.bz / 90.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    return {v.bx / 90.0f, v.by / 90.0f, v.bz / 90.0f, v.e1 / 1000.0f, v.e2 / 1000.0f, v.e3 / 1000.0f, v.e4 / 1000.0f};
}

Seconds seconds_of(const LEMI424_LINE &v) { return civil_to_seconds(v.year, v.month, v.day, v.hour, v.minute, v.second); }

FILE_FACTS file_facts(const std::vector<std::string_view> &lines)
{
    FILE_FACTS facts;
    std::size_t first = 0;
    while (first < lines.size() && !has_used_part(lines[first]))
        ++first;
    if (first == lines.size())
        return facts;
    const std::int32_t fields = count_fields(lines[first]);
    LEMI424_LINE values;
    LEMI_POSITION position;
    if (fields < lemi424_minimum_fields ||
        read_lemi424_values(lines[first], values, fields >= lemi424_position_fields ? &position : nullptr) ==
            LEMI424_OUTCOME::conversion_error)
        return facts;
    facts.usable = true;
    facts.start = seconds_of(values);
    facts.end_time = static_cast<double>(facts.start) - 1.0;
    const bool electric = fields >= lemi424_electric_fields;
    LEMI424_LINE carried;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (!has_used_part(lines[i]))
            continue;
        if (read_lemi424_values(lines[i], carried, nullptr) == LEMI424_OUTCOME::conversion_error)
            break;
        const auto row = row_of(carried, electric);
        facts.rows.insert(facts.rows.end(), row.begin(), row.end());
        facts.end_time = static_cast<double>(seconds_of(carried));
    }
    return facts;
}

StatusText status_of(std::string_view text)
{
    StatusText status;
    put_padded(status, text);
    return status;
}

void check_delivery(const ReaderRecord &record, const FILE_FACTS &facts)
{
    check_block_split(record);
    require(record.values.size() == facts.rows.size(), "every line up to a conversion error is one sample");
    for (std::size_t i = 0; i < facts.rows.size(); ++i)
        require(same_bits(record.values[i], facts.rows[i]), "a sample arrives as its line converts");
}

void read_as_import(const std::string &path, const FILE_FACTS &facts, bool refuse_header)
{
    ReaderState &state = reader_state();
    ReaderRecord &record = reader_record();
    start_reading(state);
    record.refuse_header = refuse_header;
    StatusText status;
    read_recording(status, path, lemi424_kind, reader_host(), state);

    require(record.headers == (facts.usable ? 1 : 0), "a usable first file starts one recording");
    require(status == status_of(facts.usable && !refuse_header ? record.recording_name : ""),
            "the status is the name the host gave, blank when refused or unusable");
    require(state.import_aborted == (facts.usable && refuse_header), "only a refusal aborts");
    require(state.continuity.last_record_time == facts.end_time, "the last record time is the last line's");
    check_delivery(record, facts);

    const bool continues = facts.usable && facts.end_time == static_cast<double>(facts.start) - 1.0;
    record.headers = 0;
    record.block_rows.clear();
    record.values.clear();
    read_recording(status, path, lemi424_kind, reader_host(), state);
    require(record.headers == (facts.usable && !continues ? 1 : 0), "a file that does not continue starts anew");
    require(!continues || status == status_of("---"), "a continuing file reports ---");
    check_delivery(record, facts);
}

} // namespace

} // namespace lemi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace lemi::fuzz;
    const Bytes bytes(data, size);
    const int descriptors = open_descriptor_count();
    const std::vector<std::string_view> lines = model_lines(bytes);
    for (std::size_t i = 0; i < std::min(lines.size(), lines_checked_by_field); ++i)
        check_line(lines[i]);
    const std::string path = FuzzFolder::instance().write("200001010000.txt", bytes);
    read_as_import(path, file_facts(lines), size % 3 == 0);
    check_buffered_lines(path, bytes, lemi::BufferedInput::minimum_buffer + size % 701);
    require(open_descriptor_count() == descriptors, "the reader closes every file it opens");
    return 0;
}
