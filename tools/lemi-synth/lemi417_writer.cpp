// LEMI-417 files: 512-byte records of a 32-byte header (packed-decimal station, time and
// position) and sixteen 30-byte samples, little-endian, no file header.
#include "common/civil_time.h"
#include "common/little_endian.h"
#include "lemi-synth/writers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace lemi::synth {
namespace {

using tools::store_u16_le;
using tools::store_u32_le;

constexpr int record_size = 512;
constexpr int record_header_size = 32;
constexpr int sample_size = 30;
constexpr int samples_per_record = 16;

using Record = std::array<std::uint8_t, record_size>;

std::uint8_t packed_decimal(std::int64_t value)
{
    const auto v = static_cast<int>(std::clamp<std::int64_t>(value, 0, 99));
    return static_cast<std::uint8_t>((v / 10) << 4 | (v % 10));
}

// ddmm.mmmm or dddmm.mmmm as packed decimals from the whole degrees down to the fourth
// decimal of the minutes; `degree_bytes` is 1 for latitude and 2 for longitude.
void put_coordinate(std::uint8_t *p, double value, int degree_bytes)
{
    std::int64_t digits = std::llround(std::fabs(value) * 10000.0);
    const int bytes = degree_bytes + 3;
    for (int i = bytes - 1; i >= 0; --i) {
        p[i] = packed_decimal(digits % 100);
        digits /= 100;
    }
}

void put_int24(std::uint8_t *p, std::int32_t value)
{
    std::uint8_t four[4];
    store_u32_le(four, static_cast<std::uint32_t>(value));
    std::memcpy(p, four, 3);
}

void put_record_header(std::uint8_t *h, const LoggerFile &file, std::int64_t t)
{
    const tools::CivilTime c = tools::civil_from_seconds(t);
    const Position &pos = file.station.position;
    std::fill(h, h + record_header_size, std::uint8_t{0});
    h[4] = packed_decimal(file.station.number);
    h[5] = packed_decimal(c.year - 2000);
    h[6] = packed_decimal(c.month);
    h[7] = packed_decimal(c.day);
    h[8] = packed_decimal(c.hour);
    h[9] = packed_decimal(c.minute);
    h[10] = packed_decimal(c.second);
    put_coordinate(h + 11, pos.latitude, 1);
    h[15] = static_cast<std::uint8_t>(pos.lat_hemisphere);
    put_coordinate(h + 16, pos.longitude, 2);
    h[21] = static_cast<std::uint8_t>(pos.lon_hemisphere);
    const auto elevation = static_cast<std::int16_t>(std::clamp(std::lround(pos.elevation), -32768L, 32767L));
    store_u16_le(h + 23, static_cast<std::uint16_t>(elevation));
    h[26] = pos.valid ? 'A' : 'V';
    std::copy(file.station.e_factors.begin(), file.station.e_factors.end(), h + 28);
}

void put_sample(std::uint8_t *s, const LoggerFile &file, const Reading &r)
{
    const auto &f = file.station.e_factors;
    put_int24(s + 0, lemi417_magnetic_count(r.bx));
    put_int24(s + 3, lemi417_magnetic_count(r.by));
    put_int24(s + 6, lemi417_magnetic_count(r.bz));
    store_u32_le(s + 9, static_cast<std::uint32_t>(lemi417_electric_count(r.e1, f[0])));
    store_u32_le(s + 13, static_cast<std::uint32_t>(lemi417_electric_count(r.e2, f[1])));
    store_u32_le(s + 17, static_cast<std::uint32_t>(lemi417_electric_count(r.e3, f[2])));
    store_u32_le(s + 21, static_cast<std::uint32_t>(lemi417_electric_count(r.e4, f[3])));
    std::fill(s + 25, s + sample_size, std::uint8_t{0});
}

} // namespace

std::int32_t lemi417_magnetic_count(double nanotesla)
{
    return static_cast<std::int32_t>(std::clamp(std::llround(nanotesla * 100.0), -8388608LL, 8388607LL));
}

std::int32_t lemi417_electric_count(double millivolt, std::uint8_t factor)
{
    const double gain = factor == 0 ? 1.0 : factor;
    return static_cast<std::int32_t>(
        std::clamp(std::llround(millivolt * 100.0 / gain), -2147483648LL, 2147483647LL));
}

void write_lemi417(std::ostream &out, const LoggerFile &file)
{
    Record record{};
    const std::int64_t records = sample_count(file) / samples_per_record;
    for (std::int64_t k = 0; k < records; ++k) {
        const std::int64_t t0 = file.start + k * samples_per_record;
        put_record_header(record.data(), file, t0);
        for (int i = 0; i < samples_per_record; ++i)
            put_sample(record.data() + record_header_size + i * sample_size, file,
                       reading_at(file.seed, file.station.number, t0 + i));
        out.write(reinterpret_cast<const char *>(record.data()), record_size);
    }
}

} // namespace lemi::synth
