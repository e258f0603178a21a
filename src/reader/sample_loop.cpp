#include "reader/sample_loop.h"

#include <cstddef>
#include <cstring>
#include <string_view>

#include "identification/civil_time.h"
#include "identification/record_head.h"
#include "identification/text.h"
#include "reader/lemi417_format.h"
#include "reader/lemi424_format.h"

namespace lemi {

namespace {

constexpr std::size_t lemi417_records_per_block = sample_block_rows / lemi417_samples_per_record;
static_assert(lemi417_records_per_block * lemi417_samples_per_record == sample_block_rows);

constexpr std::size_t first_electric = 3;

struct BLOCK_FILL {
    std::size_t rows = 0;
    bool file_ended = false;
};

float *row_at(SAMPLE_BLOCK &block, std::size_t row) { return block.rows.data() + row * sample_channels; }

constexpr std::size_t record_values = lemi417_samples_per_record * sample_channels;

// One formula for every value of a record's rows, ((raw / first) / second) * factor: Bx, By
// and Bz take (raw / 100) / 90 and the factor 1, E1 to E4 take raw / 100000, the divisor 1
// and their factor. Dividing or multiplying by 1 changes no bit, each value's factor gives the
// same bits now as on the finished block, and one formula over the 112 contiguous values lets
// the compiler convert several values at a time.
struct RECORD_SCALING {
    std::array<float, record_values> first_divisor;
    std::array<float, record_values> second_divisor;
    std::array<float, record_values> factor;
};

RECORD_SCALING record_scaling(const std::array<float, 4> &electric_factors)
{
    RECORD_SCALING scaling;
    for (std::size_t i = 0; i < record_values; ++i) {
        const std::size_t channel = i % sample_channels;
        const bool magnetic = channel < first_electric;
        scaling.first_divisor[i] = magnetic ? 100.0f : 100000.0f;
        scaling.second_divisor[i] = magnetic ? 90.0f : 1.0f;
        scaling.factor[i] = magnetic ? 1.0f : electric_factors[channel - first_electric];
    }
    return scaling;
}

using RECORD_RAW = std::array<std::int32_t, record_values>;

void decode_record_samples(const std::uint8_t *samples, RECORD_RAW &raw)
{
    for (std::size_t k = 0; k < lemi417_samples_per_record; ++k) {
        // Value by value, so that the values go straight from the decoding to their place; a
        // block copy goes through a temporary, whose wide reload waits for its narrow stores.
        const LEMI417_SAMPLE sample = decode_lemi417_sample(samples + k * lemi417_sample_size);
        for (std::size_t c = 0; c < sample_channels; ++c)
            raw[k * sample_channels + c] = sample[c];
    }
}

void convert_record(const RECORD_RAW &raw, const RECORD_SCALING &scaling, float *rows)
{
    for (std::size_t i = 0; i < record_values; ++i)
        rows[i] = (static_cast<float>(raw[i]) / scaling.first_divisor[i] / scaling.second_divisor[i]) *
                  scaling.factor[i];
}

// Up to 60 records. A record cut off by the end of the file adds nothing.
BLOCK_FILL fill_lemi417_block(BufferedInput &input, const RECORD_SCALING &scaling, ReaderState &state)
{
    BLOCK_FILL fill;
    RECORD_RAW raw;
    for (std::size_t record = 0; record < lemi417_records_per_block; ++record) {
        const std::uint8_t *head_bytes = input.take(LEMI4BINHEAD::size);
        if (head_bytes == nullptr) {
            fill.file_ended = true;
            break;
        }
        // Decoded before the sample bytes are taken, which may move the buffer.
        LEMI4BINHEAD head;
        std::memcpy(head.bytes.data(), head_bytes, LEMI4BINHEAD::size);
        const Seconds record_time = head.record_seconds();
        const std::uint8_t *samples = input.take(lemi417_samples_size);
        if (samples == nullptr) {
            fill.file_ended = true;
            break;
        }
        decode_record_samples(samples, raw);
        convert_record(raw, scaling, row_at(state.samples, fill.rows));
        fill.rows += lemi417_samples_per_record;
        state.continuity.last_record_time =
            static_cast<double>(record_time) + static_cast<double>(lemi417_samples_per_record - 1);
    }
    return fill;
}

void store_lemi424_row(float *row, const LEMI424_LINE &v, bool has_electric)
{
    row[0] = v.bx / 90.0f;
    row[1] = v.by / 90.0f;
    row[2] = v.bz / 90.0f;
    row[3] = has_electric ? v.e1 / 1000.0f : 0.0f;
    row[4] = has_electric ? v.e2 / 1000.0f : 0.0f;
    row[5] = has_electric ? v.e3 / 1000.0f : 0.0f;
    row[6] = has_electric ? v.e4 / 1000.0f : 0.0f;
}

// Up to 960 lines with a used part; lines without one are no samples. values carries over
// from line to line, so that a short line keeps the values of the line before.
BLOCK_FILL fill_lemi424_block(BufferedInput &input, const SAMPLE_LOOP_FILE &file, LEMI424_LINE &values,
                              ReaderState &state)
{
    const bool has_electric = file.first_line_fields >= lemi424_electric_fields;
    BLOCK_FILL fill;
    while (fill.rows < sample_block_rows) {
        std::string_view line;
        if (!input.next_line(line)) {
            fill.file_ended = true;
            break;
        }
        if (!has_used_part(line))
            continue;
        if (read_lemi424_values(line, values, nullptr) == LEMI424_OUTCOME::conversion_error) {
            fill.file_ended = true;
            break;
        }
        store_lemi424_row(row_at(state.samples, fill.rows), values, has_electric);
        ++fill.rows;
    }
    if (fill.rows > 0)
        state.continuity.last_record_time = static_cast<double>(
            civil_to_seconds(values.year, values.month, values.day, values.hour, values.minute, values.second));
    return fill;
}

} // namespace

void read_samples(BufferedInput &input, const SAMPLE_LOOP_FILE &file, const ZEL_HOST &host,
                  ReaderState &state)
{
    LEMI424_LINE values;
    const RECORD_SCALING scaling = record_scaling(file.electric_factors);
    for (bool file_ended = false; !file_ended;) {
        const BLOCK_FILL fill = file.file_kind == lemi424_kind
                                    ? fill_lemi424_block(input, file, values, state)
                                    : fill_lemi417_block(input, scaling, state);
        file_ended = fill.file_ended;
        if (fill.rows > 0 &&
            host_put_samples(host, state.samples.rows.data(), static_cast<std::int32_t>(sample_channels),
                             static_cast<std::int32_t>(fill.rows)) != 0)
            state.import_aborted = true;
    }
}

} // namespace lemi
