#include "reader/lemi417_writer.h"

#include <algorithm>
#include <stdexcept>

#include "identification/little_endian.h"
#include "support/lemi_fixtures.h"

namespace lemi::reader_test {

namespace {

std::uint8_t bcd(std::int32_t value)
{
    if (value < 0 || value > 99)
        throw std::invalid_argument("not a two-digit value");
    return static_cast<std::uint8_t>((value / 10) << 4 | value % 10);
}

// The low three bytes of the 32-bit pattern: a signed 24-bit value when raw fits.
void put_int24(std::uint8_t *p, std::int32_t raw)
{
    std::uint8_t four[4];
    store_u32_le(four, static_cast<std::uint32_t>(raw));
    std::copy(four, four + 3, p);
}

void put_sample(std::uint8_t *p, const LEMI417_SAMPLE &raw)
{
    for (std::size_t c = 0; c < 3; ++c)
        put_int24(p + 3 * c, raw[c]);
    for (std::size_t c = 3; c < 7; ++c)
        store_u32_le(p + 9 + 4 * (c - 3), static_cast<std::uint32_t>(raw[c]));
}

} // namespace

LEMI417_SAMPLE counting_sample(std::size_t i)
{
    return {static_cast<std::int32_t>(9000 * (i % 900)), -4500, 8388607, 100000, -250000, 0, 1};
}

std::array<std::uint8_t, LEMI4BINHEAD::size> lemi417_head(const Lemi417Head &head)
{
    const test::CivilTime civil = test::civil_of(head.time);
    std::array<std::uint8_t, LEMI4BINHEAD::size> bytes{};
    bytes[4] = bcd(head.station);
    bytes[5] = bcd(civil.year - 2000);
    bytes[6] = bcd(civil.month);
    bytes[7] = bcd(civil.day);
    bytes[8] = bcd(civil.hour);
    bytes[9] = bcd(civil.minute);
    bytes[10] = bcd(civil.second);
    for (std::size_t k = 0; k < 4; ++k)
        bytes[11 + k] = head.latitude_bcd[k];
    bytes[15] = head.lat_hemisphere;
    for (std::size_t k = 0; k < 5; ++k)
        bytes[16 + k] = head.longitude_bcd[k];
    bytes[21] = head.lon_hemisphere;
    store_u16_le(&bytes[23], static_cast<std::uint16_t>(head.elevation));
    bytes[26] = head.gps_status;
    for (std::size_t j = 0; j < 4; ++j)
        bytes[28 + j] = head.e_factor[j];
    return bytes;
}

std::vector<std::uint8_t> lemi417_file(const Lemi417Head &head, std::size_t records,
                                       const RawSamples &samples)
{
    std::vector<std::uint8_t> file(records * lemi417_record_size);
    Lemi417Head record_head = head;
    for (std::size_t r = 0; r < records; ++r) {
        std::uint8_t *record = file.data() + r * lemi417_record_size;
        record_head.time = head.time + static_cast<Seconds>(r * lemi417_samples_per_record);
        const auto bytes = lemi417_head(record_head);
        std::copy(bytes.begin(), bytes.end(), record);
        for (std::size_t k = 0; k < lemi417_samples_per_record; ++k)
            put_sample(record + LEMI4BINHEAD::size + k * lemi417_sample_size,
                       samples(r * lemi417_samples_per_record + k));
    }
    return file;
}

} // namespace lemi::reader_test
