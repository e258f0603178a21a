/*
 * Builds the bytes or text of small recordings from a fixture and, apart from that, the rows and
 * header block expected for them. Both sides draw on the same deterministic values,
 * lemi417_raw_sample and lemi424_value: the file side packs or prints them, the row side scales
 * them in float32. recording_of reduces either fixture to an ExpectedRecording, which header_block
 * turns into bytes through expected_built. Records and lines advance by adding seconds and
 * converting back to a calendar time.
 */
#include "support/lemi_fixtures.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "lemi-synth/lemi417_record.h"
#include "support/expected_header.h"

namespace lemi::test {

namespace {

std::array<std::uint8_t, 4> packed_latitude(const Lemi417Fixture &file)
{
    std::array<std::uint8_t, 4> packed;
    for (std::size_t k = 0; k < packed.size(); ++k)
        packed[k] = synth::packed_decimal(file.latitude[k]);
    return packed;
}

std::array<std::uint8_t, 5> packed_longitude(const Lemi417Fixture &file)
{
    std::array<std::uint8_t, 5> packed;
    for (std::size_t k = 0; k < packed.size(); ++k)
        packed[k] = synth::packed_decimal(file.longitude[k]);
    return packed;
}

synth::Lemi417Head record_head(const Lemi417Fixture &file, const CivilTime &time)
{
    return {.station = file.station,
            .time = {time.year, time.month, time.day, time.hour, time.minute, time.second},
            .latitude_bcd = packed_latitude(file),
            .lat_hemisphere = static_cast<std::uint8_t>(file.lat_hemisphere),
            .longitude_bcd = packed_longitude(file),
            .lon_hemisphere = static_cast<std::uint8_t>(file.lon_hemisphere),
            .elevation = file.elevation,
            .gps_status = file.gps_status,
            .e_factors = file.e_factor};
}

// The status counts as valid as the letter 'A' or the number 1; the digit '1' (49) does not.
bool position_valid(std::uint8_t gps_status) { return gps_status == 'A' || gps_status == 1; }

// Ten values per line: Bx, By, Bz, two temperatures, E1 to E4, supply voltage; multiples of
// 1/8, so that their decimal text converts to float32 exactly.
constexpr std::array<double, 10> lemi424_base{23773.0, 228.5, 41840.25, 41.875, 31.25,
                                              147.5, -104.5, 198.5, 25.625, 12.875};

double lemi424_value(const Lemi424Fixture &file, int index, int column)
{
    // For sums from 0 up the remainder gives -2000 to 2000, so a value strays at most 250 from its
    // base. Index 0, seed 0, column 0 gives -2000, hence 23773 - 250 = 23523.
    const long variation = (static_cast<long>(index) * 37 + file.seed * 11 + column * 5) % 4001 - 2000;
    return lemi424_base[static_cast<std::size_t>(column)] + static_cast<double>(variation) / 8.0;
}

// Fields 7 to 24 of line `index`.
std::vector<std::string> lemi424_values(const Lemi424Fixture &file, int index)
{
    std::vector<std::string> fields;
    for (int column = 0; column < 10; ++column) {
        char text[32];
        // Three decimals print a multiple of 1/8 without rounding, so the text and lemi424_rows
        // stay in step.
        std::snprintf(text, sizeof text, "%.3f", lemi424_value(file, index, column));
        fields.emplace_back(text);
    }
    // Eight fixed fields follow the ten values, as fields 17 to 24; the position status lands in
    // field 22.
    fields.insert(fields.end(), {file.elevation, file.latitude, std::string(1, file.lat_hemisphere),
                                 file.longitude, std::string(1, file.lon_hemisphere),
                                 std::to_string(file.position_status), "2", "0"});
    return fields;
}

template <typename Number> Number parse(const std::string &text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end is checked too: "12x"
    // throws instead of passing as 12.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("not a number: " + text);
    return value;
}

} // namespace

// Counts whole days through the calendar and adds the time of day unchecked, so hour 24 is
// midnight of the next day. The LL factors keep the arithmetic in 64 bits.
std::int64_t seconds_of(const CivilTime &time)
{
    using namespace std::chrono;
    const sys_days date{year{time.year} / month{static_cast<unsigned>(time.month)} /
                        day{static_cast<unsigned>(time.day)}};
    return date.time_since_epoch().count() * 86400LL + time.hour * 3600LL + time.minute * 60LL + time.second;
}

CivilTime civil_of(std::int64_t seconds)
{
    using namespace std::chrono;
    const sys_seconds instant{std::chrono::seconds{seconds}};
    // floor, not a truncating cast, keeps the time of day positive before 1970: -1 falls on
    // 1969-12-31 with 86399 seconds into the day, 23:59:59.
    const sys_days date = floor<days>(instant);
    const year_month_day ymd{date};
    const auto in_day = (instant - date).count();
    return {int(ymd.year()), static_cast<int>(unsigned(ymd.month())), static_cast<int>(unsigned(ymd.day())),
            static_cast<int>(in_day / 3600), static_cast<int>(in_day / 60 % 60), static_cast<int>(in_day % 60)};
}

CivilTime later(const CivilTime &time, std::int64_t seconds) { return civil_of(seconds_of(time) + seconds); }

// A samples function set in the fixture replaces the generated values entirely. File bytes and
// expected rows both come through here, so they cannot drift apart.
std::array<std::int32_t, 7> lemi417_raw_sample(const Lemi417Fixture &file, int index)
{
    if (file.samples)
        return file.samples(index);
    std::array<std::int32_t, 7> raw{};
    const std::int64_t i = index;
    for (std::size_t c = 0; c < 3; ++c) {
        // Magnetic values span the signed 24-bit range: the remainder by 2^24 less 2^23 gives
        // -8388608 to 8388607 for sums from 0 up. Index 0, seed 0, By gives 77777 - 8388608 =
        // -8310831.
        const std::int64_t v = (i * 7919 + file.seed * 104729 + static_cast<std::int64_t>(c) * 77777) % 16777216;
        raw[c] = static_cast<std::int32_t>(v - 8388608);
    }
    for (std::size_t c = 3; c < 7; ++c) {
        // Electric values span the whole signed 32-bit range. The product needs 64 bits, which
        // hold it for every int index; only the reduced result is narrowed.
        const std::int64_t v = (i * 2654435761LL + file.seed * 97 + static_cast<std::int64_t>(c) * 12345) % 4294967296LL;
        raw[c] = static_cast<std::int32_t>(v - 2147483648LL);
    }
    return raw;
}

std::vector<std::uint8_t> lemi417_bytes(const Lemi417Fixture &file)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.records) * synth::lemi417_record_size);
    for (int r = 0; r < file.records; ++r) {
        std::uint8_t *record = bytes.data() + static_cast<std::size_t>(r) * synth::lemi417_record_size;
        // Each record is stamped with the time of its first sample: record 2 starts 32 seconds
        // after the file and holds samples 32 to 47.
        synth::put_lemi417_head(record, record_head(file, later(file.start, 16 * r)));
        for (int k = 0; k < 16; ++k)
            synth::put_lemi417_sample(record + synth::lemi417_head_size + static_cast<std::size_t>(k) * synth::lemi417_sample_size,
                                      lemi417_raw_sample(file, 16 * r + k));
    }
    // The tail counts up from 0 and starts over after 255. It adds no samples, and lemi417_rows
    // leaves it out.
    for (int k = 0; k < file.extra_bytes; ++k)
        bytes.push_back(static_cast<std::uint8_t>(k));
    return bytes;
}

std::vector<float> lemi417_rows(const Lemi417Fixture &file)
{
    std::vector<float> rows;
    for (int index = 0; index < 16 * file.records; ++index) {
        const auto raw = lemi417_raw_sample(file, index);
        // The two divisions stay separate float32 steps, because dividing once by 9000 could round
        // differently in the last bit. A raw 900000 becomes 9000, then 100.
        for (std::size_t c = 0; c < 3; ++c)
            rows.push_back(static_cast<float>(raw[c]) / 100.0f / 90.0f);
        for (std::size_t c = 3; c < 7; ++c) {
            // Factor 0 counts as 1. With factor 10 a raw 250000 becomes 2.5, then 25.
            const std::uint8_t factor = file.e_factor[c - 3];
            rows.push_back(static_cast<float>(raw[c]) / 100000.0f * static_cast<float>(factor == 0 ? 1 : factor));
        }
    }
    return rows;
}

std::string lemi424_line(std::int64_t seconds, std::string_view values, std::string_view line_end)
{
    const CivilTime c = civil_of(seconds);
    char time[64];
    std::snprintf(time, sizeof time, "%04d %02d %02d %02d %02d %02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    std::string line = time;
    // Without values the line ends right after the seconds, with no trailing blank.
    if (!values.empty())
        line += ' ';
    line += values;
    line += line_end;
    return line;
}

std::string lemi424_lines(std::int64_t start, std::size_t count, const std::function<std::string(std::size_t i)> &values,
                          std::string_view line_end)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += lemi424_line(start + static_cast<std::int64_t>(i), values(i), line_end);
    return text;
}

std::string lemi424_text(const Lemi424Fixture &file)
{
    return lemi424_lines(seconds_of(file.start), static_cast<std::size_t>(file.lines), [&file](std::size_t i) {
        const std::vector<std::string> values = lemi424_values(file, static_cast<int>(i));
        std::string text;
        // Six of the requested fields are the time, so 24 fields take all 18 values and 11 take
        // the first five. Adding 6 to f, rather than subtracting it from the unsigned count,
        // avoids a wrap for small counts; more than 24 fields would read past the values.
        for (std::size_t f = 0; f + 6 < static_cast<std::size_t>(file.fields); ++f)
            text += (f == 0 ? "" : " ") + values[f];
        return text;
    }, file.line_end);
}

std::vector<float> lemi424_rows(const Lemi424Fixture &file)
{
    // E1 to E4 are fields 12 to 15, so a shorter line yields zeros for them. The temperatures
    // (columns 3 and 4) and the supply voltage (column 9) never reach a row.
    const bool electric = file.fields >= 15;
    std::vector<float> rows;
    for (int index = 0; index < file.lines; ++index) {
        for (int column = 0; column < 3; ++column)
            rows.push_back(static_cast<float>(lemi424_value(file, index, column)) / 90.0f);
        for (int column = 5; column < 9; ++column)
            rows.push_back(electric ? static_cast<float>(lemi424_value(file, index, column)) / 1000.0f : 0.0f);
    }
    return rows;
}

ExpectedRecording recording_of(const Lemi417Fixture &file)
{
    ExpectedRecording recording;
    recording.file_kind = 1;
    recording.station = std::to_string(file.station);
    recording.start_seconds = seconds_of(file.start);
    recording.e_factor = file.e_factor;
    // Without a valid position the coordinates and elevation keep their zero defaults; kind,
    // station, start and factors are already set.
    if (!position_valid(file.gps_status))
        return recording;
    const auto &l = file.latitude;
    const auto &g = file.longitude;
    // The pairs 50, 27, 12, 34 give 5027 + 0.12 + 0.0034 = 5027.1234. The order of the additions
    // fixes the rounding of the double.
    const double latitude = ((100 * l[0] + l[1]) + l[2] / 100.0) + l[3] / 10000.0;
    // Five pairs, the first for the hundreds of degrees: 0, 30, 31, 50, 0 give 3031.5.
    const double longitude = (((10000 * g[0] + 100 * g[1]) + g[2]) + g[3] / 100.0) + g[4] / 10000.0;
    // Any letter other than 'N' makes the latitude negative, and any other than 'E' the longitude.
    recording.latitude = file.lat_hemisphere == 'N' ? latitude : -latitude;
    recording.longitude = file.lon_hemisphere == 'E' ? longitude : -longitude;
    recording.elevation = static_cast<double>(static_cast<float>(file.elevation));
    return recording;
}

ExpectedRecording recording_of(const Lemi424Fixture &file)
{
    ExpectedRecording recording;
    recording.file_kind = 2; // station "0", as every LEMI-424 recording
    recording.start_seconds = seconds_of(file.start);
    // The position is taken only from lines of at least 23 fields with a status of 0 or more;
    // otherwise it stays zero.
    if (file.fields < 23 || file.position_status < 0)
        return recording;
    const double latitude = parse<double>(file.latitude);
    const double longitude = parse<double>(file.longitude);
    recording.latitude = file.lat_hemisphere == 'N' ? latitude : -latitude;
    recording.longitude = file.lon_hemisphere == 'E' ? longitude : -longitude;
    // Parsed straight to float32, which avoids rounding twice; the double holds it exactly until
    // header_block narrows it again.
    recording.elevation = static_cast<double>(parse<float>(file.elevation));
    return recording;
}

std::vector<std::uint8_t> header_block(const ExpectedRecording &recording)
{
    // The name is cut to 8 characters and then padded to 16, so the last 8 are always blanks.
    std::string station16 = recording.station.substr(0, 8);
    station16.resize(16, ' ');
    std::array<float, 4> factors;
    for (std::size_t j = 0; j < factors.size(); ++j)
        factors[j] = static_cast<float>(recording.e_factor[j] == 0 ? 1 : recording.e_factor[j]);
    // The codes run opposite to file_kind: kind 2 gets format code 1, any other kind gets 2. A
    // start before 1970 is raised to 0, since -1 would otherwise convert to 4294967295.
    const BlockBytes block = expected_built({.format_code = static_cast<std::int16_t>(recording.file_kind == 2 ? 1 : 2),
                                             .start_word = static_cast<std::uint32_t>(std::max<std::int64_t>(recording.start_seconds, 0)),
                                             .station16 = station16,
                                             .electric_factors = factors,
                                             .latitude = recording.latitude,
                                             .longitude = recording.longitude,
                                             .elevation = static_cast<float>(recording.elevation)});
    return {block.begin(), block.end()};
}

} // namespace lemi::test
