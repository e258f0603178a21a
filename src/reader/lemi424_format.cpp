#include "reader/lemi424_format.h"

#include <cstddef>

#include "identification/free_format.h"
#include "identification/text.h"

namespace lemi {

namespace {

// Walks the fields of one line; the first field that is missing or does not convert ends
// the walk and decides the outcome.
struct FIELD_CURSOR {
    std::string_view line;
    std::size_t position = 0;
    LEMI424_OUTCOME outcome = LEMI424_OUTCOME::complete;
};

bool convert(std::string_view field, std::int16_t &value) { return parse_int16(field, value); }
bool convert(std::string_view field, float &value) { return parse_float32(field, value); }
bool convert(std::string_view field, double &value) { return parse_float64(field, value); }

bool convert(std::string_view field, char &value)
{
    value = field.front(); // a field is never empty
    return true;
}

template <typename Value> bool take(FIELD_CURSOR &cursor, Value &value)
{
    std::string_view field;
    if (!next_field(cursor.line, cursor.position, field)) {
        cursor.outcome = LEMI424_OUTCOME::ended_early;
        return false;
    }
    if (!convert(field, value)) {
        cursor.outcome = LEMI424_OUTCOME::conversion_error;
        return false;
    }
    return true;
}

bool take_line_values(FIELD_CURSOR &cursor, LEMI424_LINE &v)
{
    return take(cursor, v.year) && take(cursor, v.month) && take(cursor, v.day) &&
           take(cursor, v.hour) && take(cursor, v.minute) && take(cursor, v.second) &&
           take(cursor, v.bx) && take(cursor, v.by) && take(cursor, v.bz) &&
           take(cursor, v.field10) && take(cursor, v.field11) && take(cursor, v.e1) &&
           take(cursor, v.e2) && take(cursor, v.e3) && take(cursor, v.e4) &&
           take(cursor, v.field16);
}

bool take_position_values(FIELD_CURSOR &cursor, LEMI_POSITION &p)
{
    return take(cursor, p.elevation) && take(cursor, p.latitude) &&
           take(cursor, p.lat_hemisphere) && take(cursor, p.longitude) &&
           take(cursor, p.lon_hemisphere) && take(cursor, p.position_status) &&
           take(cursor, p.aux_code) && take(cursor, p.aux_value);
}

} // namespace

bool has_used_part(std::string_view line)
{
    return line.find_first_not_of(" \t\r") != std::string_view::npos;
}

LEMI424_OUTCOME read_lemi424_values(std::string_view line, LEMI424_LINE &values,
                                    LEMI_POSITION *position)
{
    // Converted into copies, so that a line that fails leaves the values of the last
    // good line, whose time is the time of the last sample.
    FIELD_CURSOR cursor{line};
    LEMI424_LINE line_values = values;
    LEMI_POSITION position_values = position ? *position : LEMI_POSITION{};
    if (take_line_values(cursor, line_values) && position)
        take_position_values(cursor, position_values);
    if (cursor.outcome == LEMI424_OUTCOME::conversion_error)
        return cursor.outcome;
    values = line_values;
    if (position)
        *position = position_values;
    return cursor.outcome;
}

} // namespace lemi
