/*
 * Builds LEMI-417 files in memory, record by record. The file function gives each record a header
 * with its own time, then fills the sample slots from a callback numbered over the whole file; the
 * default callback makes that number visible in the delivered data.
 */
#include "reader/lemi417_writer.h"

#include <algorithm>

#include "support/lemi_fixtures.h"

namespace lemi::reader_test {

Lemi417Sample counting_sample(std::size_t i)
{
    // The wrap at 900 keeps the value within 24 signed bits: 9000 * 899 is 8091000, below the
    // limit of 8388607, while sample 933 without it would overflow.
    return {static_cast<std::int32_t>(9000 * (i % 900)), -4500, 8388607, 100000, -250000, 0, 1};
}

// Latitude and longitude are passed on as packed decimal bytes, unconverted; only the time is
// turned into calendar fields.
std::array<std::uint8_t, lemi417_head_size> lemi417_head(const Lemi417Head &head)
{
    return test::lemi417_record_head({.station = head.station,
                                      .time = test::civil_of(head.time),
                                      .latitude_bcd = head.latitude_bcd,
                                      .lat_hemisphere = head.lat_hemisphere,
                                      .longitude_bcd = head.longitude_bcd,
                                      .lon_hemisphere = head.lon_hemisphere,
                                      .elevation = head.elevation,
                                      .gps_status = head.gps_status,
                                      .e_factor = head.e_factor});
}

std::vector<std::uint8_t> lemi417_file(const Lemi417Head &head, std::size_t records,
                                       const RawSamples &samples)
{
    std::vector<std::uint8_t> file(records * lemi417_record_size);
    // A copy, because the time changes with each record while the other fields stay as the caller
    // gave them.
    Lemi417Head record_head = head;
    for (std::size_t r = 0; r < records; ++r) {
        std::uint8_t *record = file.data() + r * lemi417_record_size;
        record_head.time = head.time + static_cast<Seconds>(r * lemi417_samples_per_record);
        const auto bytes = lemi417_head(record_head);
        std::copy(bytes.begin(), bytes.end(), record);
        // The callback gets the index within the file: sample 2 of record 3 is number 50.
        for (std::size_t k = 0; k < lemi417_samples_per_record; ++k)
            test::put_lemi417_sample(record + lemi417_head_size + k * lemi417_sample_size,
                                     samples(r * lemi417_samples_per_record + k));
    }
    return file;
}

} // namespace lemi::reader_test
