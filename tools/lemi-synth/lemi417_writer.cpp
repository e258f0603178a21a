// LEMI-417 files: 512-byte records of a 32-byte header (packed-decimal station, time and
// position) and sixteen 30-byte samples, little-endian, no file header.
#include "common/civil_time.h"
#include "lemi-synth/lemi417_record.h"
#include "lemi-synth/writers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lemi::synth {
namespace {

using Record = std::array<std::uint8_t, lemi417_record_size>;

// ddmm.mmmm or dddmm.mmmm as packed decimals from the whole degrees down to the fourth
// decimal of the minutes.
template <std::size_t Bytes> std::array<std::uint8_t, Bytes> packed_coordinate(double value)
{
    // Filled from the last byte backwards, two decimal digits at a time: 4950.3520 becomes
    // 49503520 and then the bytes 49 50 35 20 in packed decimal. The sign is dropped because the
    // hemisphere letter carries the direction.
    std::array<std::uint8_t, Bytes> packed{};
    std::int64_t digits = std::llround(std::fabs(value) * 10000.0);
    for (std::size_t i = Bytes; i-- > 0;) {
        packed[i] = packed_decimal(digits % 100);
        digits /= 100;
    }
    return packed;
}

Lemi417Head record_head(const LoggerFile &file, std::int64_t t)
{
    const tools::CivilTime c = tools::civil_from_seconds(t);
    const Position &pos = file.station.position;
    Lemi417Head head;
    head.station = file.station.number;
    head.time = {static_cast<int>(c.year), c.month, c.day, c.hour, c.minute, c.second};
    head.latitude_bcd = packed_coordinate<4>(pos.latitude);
    head.lat_hemisphere = static_cast<std::uint8_t>(pos.lat_hemisphere);
    head.longitude_bcd = packed_coordinate<5>(pos.longitude);
    head.lon_hemisphere = static_cast<std::uint8_t>(pos.lon_hemisphere);
    head.elevation = static_cast<std::int16_t>(std::clamp(std::lround(pos.elevation), -32768L, 32767L));
    // Without a fix the stored position stays in the head as it is; just this letter tells a
    // reader not to count on it.
    head.gps_status = pos.valid ? 'A' : 'V';
    head.e_factors = file.station.e_factors;
    return head;
}

Lemi417Raw raw_sample(const LoggerFile &file, const Reading &r)
{
    const auto &f = file.station.e_factors;
    // The order must match the channel order of put_lemi417_sample, and each electric channel is
    // divided by its own factor.
    return {lemi417_magnetic_count(r.bx),          lemi417_magnetic_count(r.by),
            lemi417_magnetic_count(r.bz),          lemi417_electric_count(r.e1, f[0]),
            lemi417_electric_count(r.e2, f[1]),    lemi417_electric_count(r.e3, f[2]),
            lemi417_electric_count(r.e4, f[3])};
}

} // namespace

// The limits are those of a signed 24-bit integer, so put_int24 drops no significant bits
// afterwards.
std::int32_t lemi417_magnetic_count(double nanotesla)
{
    return static_cast<std::int32_t>(std::clamp(std::llround(nanotesla * 100.0), -8388608LL, 8388607LL));
}

std::int32_t lemi417_electric_count(double millivolt, std::uint8_t factor)
{
    // A factor of 0 counts as 1, which avoids a division by zero. With factor 10, a reading of 10
    // mV is stored as 100 counts.
    const double gain = factor == 0 ? 1.0 : factor;
    return static_cast<std::int32_t>(
        std::clamp(std::llround(millivolt * 100.0 / gain), -2147483648LL, 2147483647LL));
}

void write_lemi417(std::ostream &out, const LoggerFile &file)
{
    Record record{};
    // The division leaves no remainder, since sample_count rounds LEMI-417 files up to whole
    // records.
    const std::int64_t records = sample_count(file) / static_cast<std::int64_t>(lemi417_samples_per_record);
    for (std::int64_t k = 0; k < records; ++k) {
        // A clock error enters through the record's first second alone. The sixteen samples count
        // on from there, so a stumble falls between records, and the readings are those of the
        // stamped time.
        const std::int64_t t0 = unit_time(file, k);
        put_lemi417_head(record.data(), record_head(file, t0));
        for (std::size_t i = 0; i < lemi417_samples_per_record; ++i)
            put_lemi417_sample(record.data() + lemi417_head_size + i * lemi417_sample_size,
                               raw_sample(file, reading_at(file.seed, file.station.number, t0 + static_cast<std::int64_t>(i))));
        out.write(reinterpret_cast<const char *>(record.data()), lemi417_record_size);
    }
}

} // namespace lemi::synth
