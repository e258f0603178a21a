#include "reader/recording_reader.h"

#include <cmath>
#include <cstring>

#include "identification/buffered_input.h"
#include "identification/input_file.h"
#include "identification/record_head.h"
#include "identification/text.h"
#include "reader/lemi417_format.h"
#include "reader/lemi424_format.h"
#include "reader/sample_loop.h"

namespace lemi {

namespace {

// What the first record or line of a file tells.
struct FILE_START {
    Seconds start_seconds = 0;
    StationText station{};
    LEMI_POSITION position;
    LEMI4BINHEAD record_head;
    SAMPLE_LOOP_FILE loop;
};

StationText station_text(std::int32_t station_number)
{
    const std::array<char, 12> digits = int_to_text(station_number);
    StationText station{};
    std::memcpy(station.data(), digits.data(), station.size());
    return station;
}

// A text file carries no station number; identification gives it station 0 as well.
StationText lemi424_station() { return station_text(0); }

bool read_lemi417_start(BufferedInput &input, FILE_START &start)
{
    const std::uint8_t *head = input.take(LEMI4BINHEAD::size);
    if (head == nullptr)
        return false;
    std::memcpy(start.record_head.bytes.data(), head, LEMI4BINHEAD::size);
    start.start_seconds = start.record_head.record_seconds();
    start.station = station_text(start.record_head.station_number());
    start.position = start.record_head.position();
    start.loop.file_kind = lemi417_kind;
    start.loop.electric_factors = electric_factors(start.record_head);
    return true;
}

// The first line with a used part stands for the file; lines before it are no samples.
bool next_used_line(BufferedInput &input, std::string_view &line)
{
    while (input.next_line(line))
        if (has_used_part(line))
            return true;
    return false;
}

bool read_lemi424_start(BufferedInput &input, FILE_START &start)
{
    std::string_view line;
    if (!next_used_line(input, line))
        return false;
    const std::int32_t fields = count_fields(line);
    if (fields < lemi424_minimum_fields)
        return false;
    LEMI424_LINE values;
    const bool with_position = fields >= lemi424_position_fields;
    if (read_lemi424_values(line, values, with_position ? &start.position : nullptr) ==
        LEMI424_OUTCOME::conversion_error)
        return false;
    if (!with_position)
        start.position.position_status = position_invalid;
    start.start_seconds =
        civil_to_seconds(values.year, values.month, values.day, values.hour, values.minute, values.second);
    start.station = lemi424_station();
    for (std::size_t j = 0; j < 4; ++j)
        start.record_head.bytes[LEMI4BINHEAD::e_factor_offset + j] = 1;
    start.loop.file_kind = lemi424_kind;
    start.loop.first_line_fields = fields;
    return true;
}

bool continues_recording(const ContinuityState &continuity, const FILE_START &start)
{
    const double gap = std::fabs(static_cast<double>(start.start_seconds) - 1.0 - continuity.last_record_time);
    return gap < 0.01 && start.station == continuity.recording_station &&
           start.loop.file_kind == continuity.recording_kind;
}

RECORDING_START recording_start(const FILE_START &start)
{
    RECORDING_START recording;
    recording.file_kind = start.loop.file_kind;
    recording.record_head = start.record_head;
    recording.start_seconds = start.start_seconds;
    recording.station = start.station;
    const LEMI_POSITION &p = start.position;
    if (p.position_status >= 0) {
        recording.latitude = p.lat_hemisphere == 'N' ? p.latitude : -p.latitude;
        recording.longitude = p.lon_hemisphere == 'E' ? p.longitude : -p.longitude;
        recording.elevation = static_cast<double>(p.elevation);
    }
    return recording;
}

// Announces the recording; the status is the name the host gave it, blank when refused.
void start_recording(StatusText &status_text, const FILE_START &start, const ZEL_HOST &host,
                     ReaderState &state)
{
    build_header(state.header, recording_start(start));
    state.recording_name.fill(' ');
    if (host_put_header(host, state.header.bytes.data(), state.recording_name.data()) != 0)
        state.import_aborted = true;
    else
        put_padded(status_text, trimmed(as_view(state.recording_name)));
    ContinuityState &continuity = state.continuity;
    continuity.recording_station = start.station;
    continuity.recording_kind = start.loop.file_kind;
    // The recording's next sample is its first, even when the file holds no complete one.
    continuity.last_record_time = static_cast<double>(start.start_seconds) - 1.0;
}

} // namespace

void reset_continuity(ContinuityState &continuity)
{
    continuity.last_record_time = initial_record_time;
    continuity.last_station.fill(' ');
    continuity.last_station[0] = '\0';
    continuity.recording_station = continuity.last_station;
    continuity.recording_kind = 0;
}

void read_recording(StatusText &status_text, std::string_view path, std::int32_t file_kind,
                    const ZEL_HOST &host, ReaderState &state)
{
    status_text.fill(' ');
    InputFile file;
    if (!file.open(path))
        return;
    BufferedInput input(file, state.read_buffer);
    FILE_START start;
    const bool usable = file_kind == lemi424_kind ? read_lemi424_start(input, start)
                                                  : read_lemi417_start(input, start);
    if (!usable || !input.rewind())
        return;
    state.continuity.last_station = start.station;
    if (continues_recording(state.continuity, start))
        put_padded(status_text, "---");
    else
        start_recording(status_text, start, host, state);
    read_samples(input, start.loop, host, state);
}

} // namespace lemi
