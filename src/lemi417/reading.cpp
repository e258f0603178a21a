/*
 * Reads a LEMI-417 file record by record into sample blocks and starts a new recording where the
 * time or the station number breaks off. The start must be read first, since it sets the scaling
 * and station that filling a block relies on. A record that breaks the run has already been taken
 * from the input, so it is kept in the object and opens the next block.
 */
#include "lemi417/reading.h"

#include <cstring>

#include "lemi417/conversion.h"
#include "lemi417/recognition.h"
#include "lemi417/record.h"

namespace lemi {

namespace {

// The filling loop checks for room only before a record and then adds all its rows; a remainder
// would let the last conversion write past the block.
static_assert(sample_block_rows % lemi417_samples_per_record == 0, "a block holds whole records");

// Samples are one second apart and the head's time is the first one's: a record of sixteen at
// second 1000 ends at 1015.
constexpr Seconds last_sample_of_record = lemi417_samples_per_record - 1;

using RecordSamples = std::array<std::uint8_t, lemi417_record_size - lemi417_head_size>;

class Lemi417Reading final : public FormatReading {
  public:
    bool read_start(BufferedInput &input, RecordingStart &start) override;
    BlockFill fill_block(BufferedInput &input, SampleBlock &block, Continuity &continuity) override;

  private:
    void place_pending_record(SampleBlock &block, Continuity &continuity, BlockFill &fill);
    void hold_back(const Lemi417Head &head, const std::uint8_t *samples);

    RecordConversion convert_record_ = record_conversion(simd_level());
    RecordTimes times_;
    // The factors of the record that started the file or the recording, and its station.
    RecordScaling scaling_{};
    std::int32_t station_number_ = 0;
    // The record held back because it starts the next recording.
    RecordSamples pending_samples_{};
    Lemi417Head pending_head_;
    RecordingStart next_;
    bool pending_ = false;
};

// The first head decides; the samples are then read from the file's first record on.
bool Lemi417Reading::read_start(BufferedInput &input, RecordingStart &start)
{
    const std::uint8_t *bytes = input.take(lemi417_head_size);
    if (bytes == nullptr)
        return false;
    Lemi417Head head;
    std::memcpy(head.bytes.data(), bytes, lemi417_head_size);
    // Without the rewind, the first record would be taken a head's length too late and all later
    // ones out of step.
    if (!holds_calendar_time(head) || !input.rewind())
        return false;
    start = lemi417_recording(head);
    scaling_ = record_scaling(start.electric_factors);
    station_number_ = head.station_number();
    return true;
}

void Lemi417Reading::place_pending_record(SampleBlock &block, Continuity &continuity, BlockFill &fill)
{
    // The scaling must change before the conversion, as it still holds the previous recording's
    // factors.
    scaling_ = record_scaling(next_.electric_factors);
    station_number_ = pending_head_.station_number();
    convert_record_(pending_samples_.data(), scaling_, row_at(block, 0));
    fill.rows = lemi417_samples_per_record;
    continuity.last_second = next_.start_seconds + last_sample_of_record;
    pending_ = false;
}

void Lemi417Reading::hold_back(const Lemi417Head &head, const std::uint8_t *samples)
{
    // Copied because the bytes lie in the input's buffer, which a later take may overwrite.
    std::memcpy(pending_samples_.data(), samples, pending_samples_.size());
    pending_head_ = head;
    next_ = lemi417_recording(head);
    pending_ = true;
}

BlockFill Lemi417Reading::fill_block(BufferedInput &input, SampleBlock &block, Continuity &continuity)
{
    BlockFill fill;
    if (pending_)
        place_pending_record(block, continuity, fill);
    while (fill.rows < sample_block_rows) {
        const std::uint8_t *bytes = input.take(lemi417_record_size);
        // Also null when less than a whole record remains, so a partial last record gives no rows.
        if (bytes == nullptr) {
            fill.file_ended = true;
            break;
        }
        Lemi417Head head;
        std::memcpy(head.bytes.data(), bytes, lemi417_head_size);
        Seconds record_time = 0;
        // A record without a usable time is skipped whole; last_second stays, so the next record
        // is compared with the last one placed.
        if (!times_.seconds_of(head, record_time))
            continue;
        if (!follows_last_second(continuity, record_time) || head.station_number() != station_number_) {
            hold_back(head, bytes + lemi417_head_size);
            // Points into this object and holds until another record is held back. The rows
            // already filled belong to the old recording, and there may be none.
            fill.next_recording = &next_;
            break;
        }
        convert_record_(bytes + lemi417_head_size, scaling_, row_at(block, fill.rows));
        fill.rows += lemi417_samples_per_record;
        continuity.last_second = record_time + last_sample_of_record;
    }
    return fill;
}

} // namespace

FileReport read_lemi417_file(ByteSource &source, RecordingSink &sink, ReaderState &state)
{
    // A new object for each file, so no held-back record passes to the next; it outlives the call
    // that uses its next_recording pointers.
    Lemi417Reading format;
    return read_file(source, format, sink, state);
}

} // namespace lemi
