/*
 * Decodes the fixed head of a record and checks its time. The decoding methods check nothing
 * themselves, so holds_calendar_time or RecordTimes::seconds_of has to accept a head before its
 * time is used. RecordTimes keeps the last fully checked date with its midnight, and a record of
 * the same date then needs only its time of day.
 */
#include "lemi417/record.h"

#include <algorithm>

#include "zel/little_endian.h"
#include "time/calendar.h"
#include "time/packed_decimal.h"

namespace lemi {

namespace {

bool gps_fix_valid(std::uint8_t status) { return status == 'A' || status == 1; }

// The digit test comes first, since a byte such as 0x1A has no decimal value to compare with the
// limit.
bool packed_at_most(std::uint8_t b, std::int32_t limit) { return is_packed_decimal(b) && bcd_value(b) <= limit; }

// Seconds since midnight of packed hour, minute and second, or -1 when they are no time of day.
inline Seconds time_of_day(const std::uint8_t *hms)
{
    if (!packed_at_most(hms[0], 23) || !packed_at_most(hms[1], 59) || !packed_at_most(hms[2], 59))
        return -1;
    // 0x13, 0x45, 0x30 is 13:45:30 and gives 46800 + 2700 + 30 = 49530.
    return 3600 * bcd_value(hms[0]) + 60 * bcd_value(hms[1]) + bcd_value(hms[2]);
}

// The packed year, month and day in the low three bytes of a word, so that two compare at once.
std::uint32_t packed_date(const std::uint8_t *t) { return t[0] | std::uint32_t{t[1]} << 8 | std::uint32_t{t[2]} << 16; }

} // namespace

Seconds Lemi417Head::record_seconds() const
{
    const auto field = [this](std::size_t k) { return bcd_value(bytes[lemi417_head_field::time + k]); };
    return civil_to_seconds(2000 + field(0), field(1), field(2), field(3), field(4), field(5));
}

// The weighted sums are formed from the largest weight down, as the logger's DDMM.mmmm and
// DDDMM.mmmm read.
Position Lemi417Head::position() const
{
    const auto lat = [this](std::size_t k) { return double(bcd_value(bytes[lemi417_head_field::latitude + k])); };
    const auto lon = [this](std::size_t k) { return double(bcd_value(bytes[lemi417_head_field::longitude + k])); };
    Position p;
    // Bytes 0x49, 0x50, 0x12, 0x34 give 4900 + 50 + 0.12 + 0.0034 = 4950.1234, degrees and minutes
    // still in one number.
    p.latitude = ((100.0 * lat(0) + lat(1)) + lat(2) / 100.0) + lat(3) / 10000.0;
    p.longitude = (((10000.0 * lon(0) + 100.0 * lon(1)) + lon(2)) + lon(3) / 100.0) + lon(4) / 10000.0;
    p.elevation = static_cast<float>(zel::load_i16_le(bytes.data() + lemi417_head_field::elevation));
    p.lat_hemisphere = static_cast<char>(bytes[lemi417_head_field::lat_hemisphere]);
    p.lon_hemisphere = static_cast<char>(bytes[lemi417_head_field::lon_hemisphere]);
    p.valid = gps_fix_valid(bytes[lemi417_head_field::gps_status]);
    return p;
}

std::int32_t Lemi417Head::station_number() const { return bcd_value(bytes[lemi417_head_field::station]); }

std::array<float, 4> Lemi417Head::electric_factors() const
{
    std::array<float, 4> factors{};
    for (std::size_t j = 0; j < factors.size(); ++j)
        factors[j] = static_cast<float>(std::max<int>(bytes[lemi417_head_field::e_factor + j], 1));
    return factors;
}

bool holds_calendar_time(const Lemi417Head &head)
{
    const std::uint8_t *t = head.bytes.data() + lemi417_head_field::time;
    for (std::size_t k = 0; k < 6; ++k)
        if (!is_packed_decimal(t[k]))
            return false;
    // A month of 0x13 passes the digit test above and is refused here.
    return is_calendar_time({2000 + bcd_value(t[0]), bcd_value(t[1]), bcd_value(t[2]), bcd_value(t[3]),
                             bcd_value(t[4]), bcd_value(t[5])});
}

bool RecordTimes::seconds_of(const Lemi417Head &head, Seconds &seconds)
{
    const std::uint8_t *t = head.bytes.data() + lemi417_head_field::time;
    // known_ keeps a head with zero date bytes from matching the initial date_ before a date was
    // checked.
    if (known_ && packed_date(t) == date_) {
        const Seconds in_day = time_of_day(t + 3);
        // A bad time of day stores midnight_ - 1 here, so seconds counts only when the result is
        // true.
        seconds = midnight_ + in_day;
        return in_day >= 0;
    }
    // A refused head returns before the kept date changes, so the next good record can still use
    // it.
    if (!holds_calendar_time(head))
        return false;
    seconds = head.record_seconds();
    date_ = packed_date(t);
    midnight_ = seconds - time_of_day(t + 3);
    known_ = true;
    return true;
}

} // namespace lemi
