// The LEMI-417 decodings and the calendar, worked out here from first principles so that the
// targets can compare the plug-in's results with them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lemi::fuzz {

std::int32_t packed_decimal(std::uint8_t b);

// Seconds since 1970 of a date and time, for months 1 to 12 and years within std::chrono's
// range; other months follow the plug-in's own arithmetic, which nothing here reproduces.
std::optional<std::int64_t> calendar_seconds(std::int64_t year, std::int64_t month, std::int64_t day,
                                             std::int64_t hour, std::int64_t minute, std::int64_t second);

// The record time of a 32-byte LEMI-417 record header, when calendar_seconds knows it.
std::optional<std::int64_t> record_time(const std::uint8_t *head);

// Month 1 to 12, a day of that month, hour 0 to 23, minute and second 0 to 59.
bool is_calendar_time(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                      std::int64_t minute, std::int64_t second);

// Bytes 5 to 10 of a 32-byte LEMI-417 record header are packed decimals of a date that the
// calendar has and a time of day.
bool holds_calendar_time(const std::uint8_t *head);

// The seven values a host receives for one 30-byte LEMI-417 sample (of which it reads the
// first 25), with the electric factors of the record header that started its recording.
std::array<float, 7> lemi417_row(const std::uint8_t *sample, const std::uint8_t *recording_head);

// An optional sign and decimal digits within 32 bits.
std::optional<std::int64_t> integer_field(std::string_view field);
// An optional sign, digits with an optional point and at least one digit, then an optional
// exponent letter E, e, D or d with an optional sign and digits.
bool is_decimal_notation(std::string_view field);

} // namespace lemi::fuzz
