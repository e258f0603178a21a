// Reading one LEMI-424 file: its first lines split and converted from memory (numbers compared
// with the C library's correctly rounded conversions, line_model.cpp), then the file read twice through
// read_recording and through small buffers. What reaches the host is compared with the
// lines converted from memory.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "file_reading.h"
#include "fuzz_support.h"
#include "identification/civil_time.h"
#include "identification/text.h"
#include "input_model.h"
#include "line_model.h"
#include "reader/lemi424_format.h"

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

std::array<float, 7> row_of(const LEMI424_LINE &v, bool electric)
{
    if (!electric)
        return {v.bx / 90.0f, v.by / 90.0f, v.bz / 90.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    return {v.bx / 90.0f, v.by / 90.0f, v.bz / 90.0f, v.e1 / 1000.0f, v.e2 / 1000.0f, v.e3 / 1000.0f, v.e4 / 1000.0f};
}

Seconds seconds_of(const LEMI424_LINE &v) { return civil_to_seconds(v.year, v.month, v.day, v.hour, v.minute, v.second); }

// What the reader must make of the file, from its lines converted in memory.
FILE_FACTS file_facts(const std::vector<std::string_view> &lines)
{
    FILE_FACTS facts;
    facts.count_rule = "every line up to a conversion error is one sample";
    facts.value_rule = "a sample arrives as its line converts";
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

} // namespace

} // namespace lemi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace lemi::fuzz;
    const Bytes bytes(data, size);
    const std::vector<std::string_view> lines = model_lines(bytes);
    for (std::size_t i = 0; i < std::min(lines.size(), lines_checked_by_field); ++i)
        check_line(lines[i]);
    check_file_reading(bytes, "200001010000.txt", lemi::lemi424_kind, file_facts(lines), &check_buffered_lines);
    return 0;
}
