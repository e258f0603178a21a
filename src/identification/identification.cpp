/*
 * Finds the start time and station number of a recording from the beginning of its file. The
 * suffix of the trimmed path selects either a text reader, which takes six integers as date and
 * time, or a binary reader, which decodes one record head. Each reader opens the file itself and
 * sets its output parameters only on success. On failure the caller gets a blank station, a start
 * of 0 and found false.
 */
#include "identification/identification.h"

#include <cstddef>
#include <cstdint>

#include "identification/buffered_input.h"
#include "identification/free_format.h"
#include "identification/input_file.h"
#include "identification/record_head.h"
#include "identification/text.h"

namespace lemi {

namespace {

constexpr std::size_t date_time_fields = 6;

struct DATE_TIME {
    std::int32_t fields[date_time_fields]; // year, month, day, hour, minute, second
};

// Free-format reading of the first six integers: fields separated by blanks, tabs or
// commas, on as many lines as they take. Anything that is not an integer fails it.
bool read_date_time(InputFile &file, DATE_TIME &when)
{
    std::uint8_t buffer[BufferedInput::minimum_buffer];
    BufferedInput input(file, buffer);
    // Counts across lines, so a date on one line and a time on the next still fill the six values
    // in order.
    std::size_t taken = 0;
    std::string_view line;
    while (taken < date_time_fields && input.next_line(line)) {
        std::size_t position = 0;
        std::string_view field;
        // The count is tested before a field is fetched, so whatever follows the sixth integer,
        // such as a decimal reading, is never parsed and cannot fail the file.
        while (taken < date_time_fields && next_field(line, position, field))
            if (!parse_int32(field, when.fields[taken++]))
                return false;
    }
    return taken == date_time_fields;
}

bool identify_lemi424(std::string_view file_name, Seconds &start, std::int32_t &station)
{
    InputFile file;
    DATE_TIME when;
    if (!file.open(file_name) || !read_date_time(file, when))
        return false;
    const auto &f = when.fields;
    // Hours, minutes and seconds simply add up in the conversion, so 12:00:60 gives the same start
    // as 12:01:00.
    start = civil_to_seconds(f[0], f[1], f[2], f[3], f[4], f[5]);
    station = 0; // the text format carries no station number
    return true;
}

bool identify_lemi417(std::string_view file_name, Seconds &start, std::int32_t &station)
{
    InputFile file;
    LEMI4BINHEAD head;
    if (!file.open(file_name) || file.read(head.bytes.data(), head.bytes.size()) < head.bytes.size())
        return false;
    start = head.record_seconds();
    station = head.station_number();
    return true;
}

} // namespace

RECORDING_IDENTITY identify_recording(std::string_view path)
{
    RECORDING_IDENTITY identity;
    // station_id has no initializer of its own, so it must be blanked before the early return
    // below can hand it out.
    identity.station_id.fill(' ');
    const std::string_view file_name = trimmed(path);
    Seconds start = 0;
    std::int32_t station = 0;
    const bool found = has_txt_suffix(file_name) ? identify_lemi424(file_name, start, station)
                                                 : identify_lemi417(file_name, start, station);
    if (!found)
        return identity;
    put_padded(identity.station_id, as_view(int_to_text(station)));
    identity.start_seconds = start;
    identity.found = true;
    return identity;
}

} // namespace lemi
