#include "reader/sample_loop.h"

#include <cstddef>
#include <cstring>
#include <string_view>

#include "header/header_block.h"
#include "lemi417/record.h"
#include "lemi424/line.h"

namespace lemi {

namespace {

constexpr std::size_t lemi417_records_per_block = sample_block_rows / lemi417_samples_per_record;
static_assert(lemi417_records_per_block * lemi417_samples_per_record == sample_block_rows);

constexpr std::size_t first_electric = 3;

struct BlockFill {
    std::size_t rows = 0;
    bool file_ended = false;
};

float *row_at(SampleBlock &block, std::size_t row) { return block.rows.data() + row * sample_channels; }

constexpr std::size_t record_values = lemi417_samples_per_record * sample_channels;

// One formula for every value of a record's rows, ((raw / first) / second) * factor: Bx, By
// and Bz take (raw / 100) / 90 and the factor 1, E1 to E4 take raw / 100000, the divisor 1
// and their factor. Dividing or multiplying by 1 changes no bit, each value's factor gives the
// same bits now as on the finished block, and one formula over the 112 contiguous values lets
// the compiler convert several values at a time.
struct RecordScaling {
    std::array<float, record_values> first_divisor;
    std::array<float, record_values> second_divisor;
    std::array<float, record_values> factor;
};

RecordScaling record_scaling(const std::array<float, 4> &electric_factors)
{
    RecordScaling scaling;
    for (std::size_t i = 0; i < record_values; ++i) {
        const std::size_t channel = i % sample_channels;
        const bool magnetic = channel < first_electric;
        scaling.first_divisor[i] = magnetic ? lemi417_magnetic_counts_per_unit : lemi417_electric_counts_per_unit;
        scaling.second_divisor[i] = magnetic ? magnetic_divisor : 1.0f;
        scaling.factor[i] = magnetic ? 1.0f : electric_factors[channel - first_electric];
    }
    return scaling;
}

using RecordRaw = std::array<std::int32_t, record_values>;

void decode_record_samples(const std::uint8_t *samples, RecordRaw &raw)
{
    for (std::size_t k = 0; k < lemi417_samples_per_record; ++k) {
        // Value by value, so that the values go straight from the decoding to their place; a
        // block copy goes through a temporary, whose wide reload waits for its narrow stores.
        const Lemi417Sample sample = decode_lemi417_sample(samples + k * lemi417_sample_size);
        for (std::size_t c = 0; c < sample_channels; ++c)
            raw[k * sample_channels + c] = sample[c];
    }
}

void convert_record(const RecordRaw &raw, const RecordScaling &scaling, float *rows)
{
    for (std::size_t i = 0; i < record_values; ++i)
        rows[i] = (static_cast<float>(raw[i]) / scaling.first_divisor[i] / scaling.second_divisor[i]) *
                  scaling.factor[i];
}

// Up to 60 records. A record cut off by the end of the file adds nothing.
BlockFill fill_lemi417_block(BufferedInput &input, const RecordScaling &scaling, ReaderState &state)
{
    BlockFill fill;
    RecordRaw raw;
    for (std::size_t record = 0; record < lemi417_records_per_block; ++record) {
        const std::uint8_t *bytes = input.take(lemi417_record_size);
        if (bytes == nullptr) {
            fill.file_ended = true;
            break;
        }
        Lemi417Head head;
        std::memcpy(head.bytes.data(), bytes, lemi417_head_size);
        decode_record_samples(bytes + lemi417_head_size, raw);
        convert_record(raw, scaling, row_at(state.samples, fill.rows));
        fill.rows += lemi417_samples_per_record;
        state.continuity.last_record_time =
            static_cast<double>(head.record_seconds()) + static_cast<double>(lemi417_samples_per_record - 1);
    }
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

// Up to 960 lines with a used part; lines without one are no samples. values carries over
// from line to line, so that a short line keeps the values of the line before.
BlockFill fill_lemi424_block(BufferedInput &input, const SampleLoopFile &file, Lemi424Values &values,
                              ReaderState &state)
{
    const bool has_electric = file.first_line_fields >= lemi424_electric_fields;
    BlockFill fill;
    while (fill.rows < sample_block_rows) {
        std::string_view line;
        if (!input.next_line(line)) {
            fill.file_ended = true;
            break;
        }
        if (!has_used_part(line))
            continue;
        if (!read_lemi424_values(line, values).ok()) {
            fill.file_ended = true;
            break;
        }
        store_lemi424_row(row_at(state.samples, fill.rows), values, has_electric);
        ++fill.rows;
    }
    if (fill.rows > 0)
        state.continuity.last_record_time = static_cast<double>(values.seconds());
    return fill;
}

} // namespace

SinkAnswer read_samples(BufferedInput &input, const SampleLoopFile &file, RecordingSink &sink, ReaderState &state)
{
    SinkAnswer answer = SinkAnswer::accepted;
    Lemi424Values values;
    const RecordScaling scaling = record_scaling(file.electric_factors);
    for (bool file_ended = false; !file_ended;) {
        const BlockFill fill = file.kind == FileKind::lemi424 ? fill_lemi424_block(input, file, values, state)
                                                              : fill_lemi417_block(input, scaling, state);
        file_ended = fill.file_ended;
        if (fill.rows > 0 && sink.offer_samples(state.samples.rows.data(), fill.rows) == SinkAnswer::refused)
            answer = SinkAnswer::refused;
    }
    return answer;
}

} // namespace lemi
