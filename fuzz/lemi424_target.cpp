// Reading one LEMI-424 file: its first lines split and converted here (numbers compared with
// the C library's correctly rounded conversions, line_model.cpp), then the bytes read twice
// through read_recording and through small buffers. What reaches the sink is compared with the
// lines converted here.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "decoding_oracle.h"
#include "file_reading.h"
#include "fuzz_support.h"
#include "input_model.h"
#include "lemi424/fields.h"
#include "lemi424/line.h"
#include "line_model.h"

namespace lemi::fuzz {

namespace {

// Enough lines to meet every form of field; long files matter to the reading, not to the fields.
constexpr std::size_t lines_checked_by_field = 64;

void check_line(std::string_view line)
{
    const std::vector<std::string_view> fields = fields_of(line);
    for (const std::string_view field : fields)
        check_field_conversions(field);
    require(count_fields(line) == static_cast<std::int32_t>(fields.size()),
            "fields are runs between blanks, tabs and commas");
    require(has_used_part(line) == (line.find_first_not_of(" \t\r") != std::string_view::npos),
            "a line has a used part when it holds more than blanks, tabs and carriage returns");
    check_line_values(line);
}

std::array<float, 7> row_of(const Lemi424Values &v, bool electric)
{
    if (!electric)
        return {v.bx / 90.0f, v.by / 90.0f, v.bz / 90.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    return {v.bx / 90.0f, v.by / 90.0f, v.bz / 90.0f, v.e1 / 1000.0f, v.e2 / 1000.0f, v.e3 / 1000.0f, v.e4 / 1000.0f};
}

// A line can start a recording when it has 11 fields whose values convert, and its position
// too when it has one.
bool starts_recording(std::string_view line)
{
    const std::size_t fields = fields_of(line).size();
    Lemi424Values values;
    Lemi424Position position;
    std::int32_t field_count = 0;
    return fields >= static_cast<std::size_t>(lemi424_minimum_fields) &&
           read_lemi424_layout(line, values, position, field_count).ok();
}

// A line after the first is damage, and yields nothing, when it does not convert, has fewer
// fields than the first line (16 at most) or holds no calendar time.
bool is_damaged(std::string_view line, Lemi424Values &carried, std::size_t needed)
{
    if (!read_lemi424_values(line, carried).ok() || fields_of(line).size() < needed)
        return true;
    const Lemi424Values &v = carried;
    return !is_calendar_time(v.year, v.month, v.day, v.hour, v.minute, v.second);
}

// What the reader must make of the file, from its lines converted in memory: every line but the
// damaged ones after the first, a new recording at each line that does not lie one second after
// the last sample delivered (one that cannot start a recording is damage too).
FileFacts file_facts(const std::vector<std::string_view> &lines)
{
    FileFacts facts;
    facts.count_rule = "every line but a damaged one is one sample";
    facts.value_rule = "a sample arrives as its line converts";
    std::size_t first = 0;
    while (first < lines.size() && !has_used_part(lines[first]))
        ++first;
    if (first == lines.size() || !starts_recording(lines[first]))
        return facts;
    facts.usable = true;
    Lemi424Values values;
    read_lemi424_values(lines[first], values);
    facts.start = values.seconds();
    const std::size_t fields = fields_of(lines[first]).size();
    const std::size_t needed = std::min<std::size_t>(16, fields);
    const bool electric = fields >= static_cast<std::size_t>(lemi424_electric_fields);
    Seconds last = facts.start - 1;
    Lemi424Values carried;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (!has_used_part(lines[i]))
            continue;
        if (i == first)
            read_lemi424_values(lines[i], carried);
        else if (is_damaged(lines[i], carried, needed))
            continue;
        if (carried.seconds() != last + 1) {
            if (!starts_recording(lines[i]))
                continue;
            facts.recording_starts.push_back(facts.rows.size() / 7);
        }
        const auto row = row_of(carried, electric);
        facts.rows.insert(facts.rows.end(), row.begin(), row.end());
        last = carried.seconds();
    }
    facts.end_time = last;
    facts.continued_rows = facts.rows;
    return facts;
}

} // namespace

} // namespace lemi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace lemi::fuzz;
    const Bytes bytes(data, size);
    const std::vector<std::string_view> lines = model_lines(bytes);
    for (std::size_t i = 0; i < std::min(lines.size(), lines_checked_by_field); ++i)
        check_line(lines[i]);
    check_file_reading(bytes, lemi::FileKind::lemi424, file_facts(lines), &check_buffered_lines);
    return 0;
}
