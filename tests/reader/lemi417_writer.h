// Writes LEMI-417 records for the tests: a record header from plain values and sixteen samples.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "identification/civil_time.h"
#include "lemi417/record.h"

namespace lemi::reader_test {

struct Lemi417Head {
    std::int32_t station = 7;            // 0 to 99, stored as packed decimal
    Seconds time = 1235865600;           // 2009-03-01 00:00:00; years 2000 to 2099
    std::array<std::uint8_t, 4> latitude_bcd{0x50, 0x27, 0x12, 0x34};
    std::uint8_t lat_hemisphere = 'N';
    std::array<std::uint8_t, 5> longitude_bcd{0x01, 0x20, 0x30, 0x50, 0x00};
    std::uint8_t lon_hemisphere = 'E';
    std::int16_t elevation = 123;
    std::uint8_t gps_status = 'A';
    std::array<std::uint8_t, 4> e_factor{1, 1, 1, 1};
};

// The raw sample number i of a file (counted from 0 over all records).
using RawSamples = std::function<Lemi417Sample(std::size_t i)>;

// Bx 9000·(i mod 900), so that the delivered Bx is i mod 900; the others fixed.
Lemi417Sample counting_sample(std::size_t i);

std::array<std::uint8_t, lemi417_head_size> lemi417_head(const Lemi417Head &head);

// records consecutive records, each 16 s after the one before, all with the fields of head.
std::vector<std::uint8_t> lemi417_file(const Lemi417Head &head, std::size_t records,
                                       const RawSamples &samples = counting_sample);

} // namespace lemi::reader_test
