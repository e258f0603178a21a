#include "lemi424/reading.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "header/header_block.h"
#include "lemi424/line.h"
#include "lemi424/line_layout.h"
#include "reader/recording_start.h"
#include "time/calendar.h"

#if LEMI_SIMD_BUILT >= 1
#include <emmintrin.h>
#endif

namespace lemi {

namespace {

// E1 to E4 are written in thousandths of the unit the host receives.
constexpr float electric_per_unit = 1000.0f;

#if LEMI_SIMD_BUILT >= 1

// Four divisions at a time: Bx, By, Bz and field 10, which the next four overwrite; E1 to E4.
void store_row(float *row, const Lemi424Values &v, bool has_electric)
{
    static_assert(offsetof(Lemi424Values, field10) == offsetof(Lemi424Values, bx) + 3 * sizeof(float));
    static_assert(offsetof(Lemi424Values, e4) == offsetof(Lemi424Values, e1) + 3 * sizeof(float));
    const __m128 magnetic =
        _mm_div_ps(_mm_loadu_ps(&v.bx), _mm_setr_ps(magnetic_divisor, magnetic_divisor, magnetic_divisor, 1.0f));
    const __m128 electric = _mm_div_ps(_mm_loadu_ps(&v.e1), _mm_set1_ps(electric_per_unit));
    _mm_storeu_ps(row, magnetic);
    _mm_storeu_ps(row + 3, has_electric ? electric : _mm_setzero_ps());
}

#else

void store_row(float *row, const Lemi424Values &v, bool has_electric)
{
    row[0] = v.bx / magnetic_divisor;
    row[1] = v.by / magnetic_divisor;
    row[2] = v.bz / magnetic_divisor;
    row[3] = has_electric ? v.e1 / electric_per_unit : 0.0f;
    row[4] = has_electric ? v.e2 / electric_per_unit : 0.0f;
    row[5] = has_electric ? v.e3 / electric_per_unit : 0.0f;
    row[6] = has_electric ? v.e4 / electric_per_unit : 0.0f;
}

#endif

CivilTime time_fields(const Lemi424Values &v) { return {v.year, v.month, v.day, v.hour, v.minute, v.second}; }

// The time fields the next line should hold: a civil time for the calendar's carries, and the
// same as the line's six 16-bit fields lie in memory, so that a line is compared in two loads.
// Most lines only count the second on; the general carry is a call.
class ExpectedSecond {
  public:
    void set(const CivilTime &t)
    {
        time_ = t;
        fits_ = fits_int16(t.year) && fits_int16(t.month) && fits_int16(t.day) && fits_int16(t.hour) &&
                fits_int16(t.minute) && fits_int16(t.second);
        const std::int16_t date_and_hour[4] = {narrow(t.year), narrow(t.month), narrow(t.day), narrow(t.hour)};
        std::memcpy(&date_and_hour_, date_and_hour, sizeof date_and_hour_);
        pack_minute_and_second();
    }

    void count_on()
    {
        if (time_.second == 59) {
            set(one_second_later(time_));
            return;
        }
        ++time_.second;
        pack_minute_and_second();
    }

    bool held_by(const Lemi424Values &v) const
    {
        static_assert(offsetof(Lemi424Values, minute) == offsetof(Lemi424Values, year) + sizeof(date_and_hour_));
        std::uint64_t date_and_hour;
        std::uint32_t minute_and_second;
        std::memcpy(&date_and_hour, &v.year, sizeof date_and_hour);
        std::memcpy(&minute_and_second, &v.minute, sizeof minute_and_second);
        return fits_ && date_and_hour == date_and_hour_ && minute_and_second == minute_and_second_;
    }

  private:
    static bool fits_int16(std::int32_t x) { return x >= INT16_MIN && x <= INT16_MAX; }
    static std::int16_t narrow(std::int32_t x) { return static_cast<std::int16_t>(x); }
    void pack_minute_and_second()
    {
        const std::int16_t minute_and_second[2] = {narrow(time_.minute), narrow(time_.second)};
        std::memcpy(&minute_and_second_, minute_and_second, sizeof minute_and_second_);
    }

    CivilTime time_;
    std::uint64_t date_and_hour_ = 0;
    std::uint32_t minute_and_second_ = 0;
    bool fits_ = false; // a time beyond the 16-bit fields is held by no line
};

bool next_used_line(BufferedInput &input, std::string_view &line)
{
    while (input.next_line(line))
        if (has_used_part(line))
            return true;
    return false;
}

// The recording a line starts: its time, its position when it has the fields for one,
// factors 1, station 0. False when the line has fewer than lemi424_minimum_fields fields or a
// value, the position's included, that does not convert; values then keep what they held.
bool line_recording(std::string_view line, Lemi424Values &values, std::int32_t &field_count,
                    RecordingStart &recording)
{
    Lemi424Position position; // no valid position unless the line gives one
    if (!read_lemi424_layout(line, values, position, field_count).ok() || field_count < lemi424_minimum_fields)
        return false;
    recording = RecordingStart{};
    recording.kind = FileKind::lemi424;
    recording.start_seconds = values.seconds();
    recording.station = station_text(0); // a text file carries no station number
    apply_position(recording, position.position());
    return true;
}

class Lemi424Reading final : public FormatReading {
  public:
    bool read_start(BufferedInput &input, RecordingStart &start) override;
    BlockFill fill_block(BufferedInput &input, SampleBlock &block, Continuity &continuity) override;

  private:
    void place_pending_line(SampleBlock &block, Continuity &continuity, BlockFill &fill);
    bool take_line(std::string_view line, const Continuity &continuity, BlockFill &fill);
    bool take_unexpected_time(std::string_view line, const Continuity &continuity, BlockFill &fill);

    LineLayout layout_{simd_level()};
    Lemi424Values values_; // carried from line to line
    ExpectedSecond expected_;
    // The seconds that follow a calendar time one by one hold one too: a line at the expected
    // time then needs no calendar check. Only a file's first line can start otherwise.
    bool expected_is_calendar_ = false;
    std::int32_t needed_fields_ = 0; // a later line with fewer fields is damage
    bool has_electric_ = false;
    // The line held back because it starts a recording: the file's first, or one out of time.
    bool pending_ = false;
    RecordingStart next_;
};

// The first line is read once: it starts the recording, and it is the first row.
bool Lemi424Reading::read_start(BufferedInput &input, RecordingStart &start)
{
    std::string_view line;
    std::int32_t fields = 0;
    if (!next_used_line(input, line) || !line_recording(line, values_, fields, start))
        return false;
    needed_fields_ = std::min(fields, lemi424_value_fields);
    has_electric_ = fields >= lemi424_electric_fields;
    pending_ = true;
    return true;
}

void Lemi424Reading::place_pending_line(SampleBlock &block, Continuity &continuity, BlockFill &fill)
{
    store_row(row_at(block, 0), values_, has_electric_);
    fill.rows = 1;
    continuity.last_second = values_.seconds();
    expected_is_calendar_ = is_calendar_time(time_fields(values_));
    expected_.set(one_second_later(time_fields(values_)));
    pending_ = false;
}

// A line after the first: its values, read into values_, are a sample or start a recording.
// False for damage: a value that does not convert, fewer fields than the first line's (16 at
// most), a time that is no calendar time, or a recording start whose position does not convert.
bool Lemi424Reading::take_line(std::string_view line, const Continuity &continuity, BlockFill &fill)
{
    std::int32_t fields_read = 0;
    if (!layout_.read(line, values_, fields_read).ok() || fields_read < needed_fields_)
        return false;
    if (expected_.held_by(values_) && expected_is_calendar_)
        return true;
    return is_calendar_time(time_fields(values_)) && take_unexpected_time(line, continuity, fill);
}

// A line of a calendar time that is not the one expected: the next second written otherwise,
// or the start of a new recording, held back. False when it cannot start one: damage.
bool Lemi424Reading::take_unexpected_time(std::string_view line, const Continuity &continuity, BlockFill &fill)
{
    if (follows_last_second(continuity, values_.seconds())) {
        expected_.set(time_fields(values_));
        expected_is_calendar_ = true;
        return true;
    }
    std::int32_t fields = 0;
    if (!line_recording(line, values_, fields, next_))
        return false;
    pending_ = true;
    fill.next_recording = &next_;
    return true;
}

// The next line's time is expected field by field, so that a line costs a civil-time
// conversion only when its time is not the next second's. A damaged line yields nothing and
// moves nothing on: the next good line follows the last sample delivered, or starts anew.
BlockFill Lemi424Reading::fill_block(BufferedInput &input, SampleBlock &block, Continuity &continuity)
{
    BlockFill fill;
    if (pending_)
        place_pending_line(block, continuity, fill);
    while (fill.rows < sample_block_rows) {
        std::string_view line;
        if (!input.next_line(line)) {
            fill.file_ended = true;
            break;
        }
        if (!has_used_part(line) || !take_line(line, continuity, fill))
            continue;
        if (fill.next_recording != nullptr)
            break;
        store_row(row_at(block, fill.rows), values_, has_electric_);
        ++fill.rows;
        ++*continuity.last_second;
        expected_.count_on();
    }
    return fill;
}

} // namespace

FileReport read_lemi424_file(ByteSource &source, RecordingSink &sink, ReaderState &state)
{
    Lemi424Reading format;
    return read_file(source, format, sink, state);
}

} // namespace lemi
