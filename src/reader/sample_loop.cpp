#include "reader/sample_loop.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include <emmintrin.h>

#include "header/header_block.h"
#include "lemi417/record.h"
#include "lemi424/line.h"
#include "reader/recording_start.h"

namespace lemi {

namespace {

static_assert(sample_block_rows % lemi417_samples_per_record == 0, "a block holds whole records");

constexpr std::size_t first_electric = 3;

struct BlockFill {
    std::size_t rows = 0;
    bool file_ended = false;
    bool recording_ends = false; // the next sample starts a new recording
};

float *row_at(SampleBlock &block, std::size_t row) { return block.rows.data() + row * sample_channels; }

// One formula for every value of a sample, ((raw / first) / second) * factor, over two
// vectors of four lanes: Bx, By, Bz and a lane that is never stored take (raw / 100) / 90
// and the factor 1; E1 to E4 take raw / 100000, the divisor 1 and their factor. Dividing or
// multiplying by 1 changes no bit, and each lane gives the bits the scalar formula gives.
struct LaneScaling {
    std::array<float, 4> first_divisor;
    std::array<float, 4> second_divisor;
    std::array<float, 4> factor;
};

struct RecordScaling {
    LaneScaling magnetic;
    LaneScaling electric;
};

RecordScaling record_scaling(const std::array<float, 4> &electric_factors)
{
    constexpr auto all = [](float value) { return std::array<float, 4>{value, value, value, value}; };
    return {{all(lemi417_magnetic_counts_per_unit), all(magnetic_divisor), all(1.0f)},
            {all(lemi417_electric_counts_per_unit), all(1.0f), electric_factors}};
}

// The scaling of one vector, held in registers while a record is converted.
struct VectorScaling {
    __m128 first_divisor;
    __m128 second_divisor;
    __m128 factor;
};

VectorScaling vector_scaling(const LaneScaling &lanes)
{
    return {_mm_loadu_ps(lanes.first_divisor.data()), _mm_loadu_ps(lanes.second_divisor.data()),
            _mm_loadu_ps(lanes.factor.data())};
}

__m128 scaled(__m128i raw, const VectorScaling &scaling)
{
    return _mm_mul_ps(_mm_div_ps(_mm_div_ps(_mm_cvtepi32_ps(raw), scaling.first_divisor), scaling.second_divisor),
                      scaling.factor);
}

// Straight from the record's bytes to its sixteen rows. The magnetic lanes go to a row's
// first four values, the electric ones over its last four, the fourth magnetic lane with them.
void convert_record(const std::uint8_t *samples, const RecordScaling &scaling, float *rows)
{
    const VectorScaling magnetic = vector_scaling(scaling.magnetic);
    const VectorScaling electric = vector_scaling(scaling.electric);
    for (std::size_t k = 0; k < lemi417_samples_per_record; ++k) {
        const Lemi417SampleLanes lanes = decode_lemi417_lanes(samples + k * lemi417_sample_size);
        float *row = rows + k * sample_channels;
        _mm_storeu_ps(row, scaled(lanes.magnetic, magnetic));
        _mm_storeu_ps(row + first_electric, scaled(lanes.electric, electric));
    }
}

using RecordSamples = std::array<std::uint8_t, lemi417_record_size - lemi417_head_size>;

// Where the loop stands between blocks: the recording open at the sink, and the sample held
// back because it starts the next one.
struct LoopState {
    RecordScaling scaling;           // LEMI-417: the factors of the record that started the file or recording
    std::int32_t station_number = 0; // LEMI-417: the open recording's station
    RecordSamples pending_record;    // LEMI-417: the samples of the held-back record
    Seconds pending_time = 0;        // the time of the held-back record or line
    bool pending = false;
    RecordingStart next;             // the recording the held-back sample starts
    std::int32_t next_station_number = 0; // LEMI-417: its station
    Lemi424Values values;            // LEMI-424: carried from line to line
    CivilTime expected;              // LEMI-424: the time fields of the next second
    Seconds last_time = 0;           // LEMI-424: the time of the last sample stored
    std::int32_t needed_fields = 0;  // LEMI-424: a later line with fewer fields is damage
    bool has_electric = false;       // LEMI-424
};

constexpr double lemi417_last_sample = static_cast<double>(lemi417_samples_per_record - 1);

void place_pending_record(LoopState &loop, ReaderState &state, BlockFill &fill)
{
    convert_record(loop.pending_record.data(), loop.scaling, row_at(state.samples, 0));
    fill.rows = lemi417_samples_per_record;
    state.continuity.last_record_time = static_cast<double>(loop.pending_time) + lemi417_last_sample;
    loop.pending = false;
}

// Up to 960 rows. A record cut off by the end of the file adds nothing; one whose head holds
// no calendar time adds nothing and takes no place; one out of time or of another station
// ends the block and is held back for the next recording.
BlockFill fill_lemi417_block(BufferedInput &input, LoopState &loop, ReaderState &state)
{
    BlockFill fill;
    if (loop.pending)
        place_pending_record(loop, state, fill);
    // After a record delivered here, the next one follows it when its time is 16 seconds
    // later: on the last_record_time that record leaves, the continuity rule comes to exactly
    // this, and kept in whole seconds it costs 32-bit code no conversion to double per record.
    bool delivered = false;
    Seconds last_delivered = 0;
    while (fill.rows < sample_block_rows) {
        const std::uint8_t *bytes = input.take(lemi417_record_size);
        if (bytes == nullptr) {
            fill.file_ended = true;
            break;
        }
        Lemi417Head head;
        std::memcpy(head.bytes.data(), bytes, lemi417_head_size);
        if (!holds_calendar_time(head))
            continue;
        const Seconds record_time = head.record_seconds();
        const bool follows = delivered ? record_time == last_delivered + Seconds{lemi417_samples_per_record}
                                       : follows_last_sample(state.continuity.last_record_time, record_time);
        if (!follows || head.station_number() != loop.station_number) {
            std::memcpy(loop.pending_record.data(), bytes + lemi417_head_size, loop.pending_record.size());
            loop.pending_time = record_time;
            loop.pending = true;
            loop.next = lemi417_recording(head);
            loop.next_station_number = head.station_number();
            fill.recording_ends = true;
            break;
        }
        convert_record(bytes + lemi417_head_size, loop.scaling, row_at(state.samples, fill.rows));
        fill.rows += lemi417_samples_per_record;
        delivered = true;
        last_delivered = record_time;
    }
    if (delivered)
        state.continuity.last_record_time = static_cast<double>(last_delivered) + lemi417_last_sample;
    return fill;
}

void store_lemi424_row(float *row, const Lemi424Values &v, bool has_electric)
{
    row[0] = v.bx / magnetic_divisor;
    row[1] = v.by / magnetic_divisor;
    row[2] = v.bz / magnetic_divisor;
    row[3] = has_electric ? v.e1 / lemi424_electric_per_unit : 0.0f;
    row[4] = has_electric ? v.e2 / lemi424_electric_per_unit : 0.0f;
    row[5] = has_electric ? v.e3 / lemi424_electric_per_unit : 0.0f;
    row[6] = has_electric ? v.e4 / lemi424_electric_per_unit : 0.0f;
}

CivilTime time_fields(const Lemi424Values &v) { return {v.year, v.month, v.day, v.hour, v.minute, v.second}; }

bool at_time(const Lemi424Values &v, const CivilTime &t)
{
    return v.second == t.second && v.minute == t.minute && v.hour == t.hour && v.day == t.day && v.month == t.month &&
           v.year == t.year;
}

void place_pending_line(LoopState &loop, ReaderState &state, BlockFill &fill)
{
    store_lemi424_row(row_at(state.samples, 0), loop.values, loop.has_electric);
    fill.rows = 1;
    loop.last_time = loop.pending_time;
    loop.expected = one_second_later(time_fields(loop.values));
    loop.pending = false;
}

// A line whose time fields are not the ones expected: the next second written otherwise, or
// the start of a new recording, held back. False when it cannot start one: damage.
bool take_unexpected_time(std::string_view line, LoopState &loop, BlockFill &fill)
{
    const Seconds t = loop.values.seconds();
    if (follows_last_sample(static_cast<double>(loop.last_time), t)) {
        loop.expected = time_fields(loop.values);
        return true;
    }
    if (!lemi424_recording(line, loop.values, loop.next))
        return false;
    loop.pending_time = t;
    loop.pending = true;
    fill.recording_ends = true;
    return true;
}

// Up to 960 lines with a used part; lines without one are no samples. values carries over
// from line to line. The next line's time is expected field by field, so that a line costs a
// civil-time conversion only when its time is not the next second's.
BlockFill fill_lemi424_block(BufferedInput &input, LoopState &loop, ReaderState &state)
{
    BlockFill fill;
    if (loop.pending)
        place_pending_line(loop, state, fill);
    while (fill.rows < sample_block_rows) {
        std::string_view line;
        if (!input.next_line(line)) {
            fill.file_ended = true;
            break;
        }
        if (!has_used_part(line))
            continue;
        std::int32_t fields_read = 0;
        // A value that does not convert, a line cut short: the file's samples end.
        if (!read_lemi424_values(line, loop.values, fields_read).ok() || fields_read < loop.needed_fields ||
            (!at_time(loop.values, loop.expected) && !take_unexpected_time(line, loop, fill))) {
            fill.file_ended = true;
            break;
        }
        if (fill.recording_ends)
            break;
        store_lemi424_row(row_at(state.samples, fill.rows), loop.values, loop.has_electric);
        ++fill.rows;
        ++loop.last_time;
        loop.expected = one_second_later(loop.expected);
    }
    if (fill.rows > 0)
        state.continuity.last_record_time = static_cast<double>(loop.last_time);
    return fill;
}

LoopState start_loop(const SampleLoopFile &file)
{
    LoopState loop;
    loop.scaling = record_scaling(file.electric_factors);
    loop.station_number = file.station_number;
    loop.expected = file.first_time;
    const CivilTime &t = file.first_time;
    loop.last_time = civil_to_seconds(t.year, t.month, t.day, t.hour, t.minute, t.second) - 1;
    loop.needed_fields = std::min(file.first_line_fields, lemi424_value_fields);
    loop.has_electric = file.first_line_fields >= lemi424_electric_fields;
    return loop;
}

// The held-back sample's recording becomes the one open at the sink.
SinkAnswer start_next_recording(LoopState &loop, RecordingSink &sink, ReaderState &state)
{
    const SinkAnswer answer = offer_recording(loop.next, sink, state);
    loop.scaling = record_scaling(loop.next.electric_factors);
    loop.station_number = loop.next_station_number;
    return answer;
}

} // namespace

SinkAnswer read_samples(BufferedInput &input, const SampleLoopFile &file, RecordingSink &sink, ReaderState &state)
{
    SinkAnswer answer = SinkAnswer::accepted;
    LoopState loop = start_loop(file);
    for (;;) {
        const BlockFill fill = file.kind == FileKind::lemi424 ? fill_lemi424_block(input, loop, state)
                                                              : fill_lemi417_block(input, loop, state);
        if (fill.rows > 0 && sink.offer_samples(state.samples.rows.data(), fill.rows) == SinkAnswer::refused)
            answer = SinkAnswer::refused;
        if (fill.recording_ends) {
            if (start_next_recording(loop, sink, state) == SinkAnswer::refused)
                answer = SinkAnswer::refused;
        } else if (fill.file_ended) {
            return answer;
        }
    }
}

} // namespace lemi
