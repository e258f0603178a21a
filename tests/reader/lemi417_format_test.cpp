/*
 * Checks the LEMI-417 byte decoding on its own, with literal bytes on one side and the expected
 * integers or factors on the other, so that no file or host is involved.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "reader/lemi417_format.h"

namespace lemi {
namespace {

struct SampleCase {
    std::array<std::uint8_t, lemi417_sample_size> bytes;
    LEMI417_SAMPLE raw;
};

// Three 3-byte and four 4-byte channels use 25 of the 30 bytes. The sign comes from the top byte:
// 00 00 80 is -8388608, and 28 23 00 is 0x2328, or 9000.
TEST(Lemi417Sample, DecodesSignedLittleEndianChannelsAndIgnoresTheLastFiveBytes)
{
    const SampleCase cases[] = {
        {{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF,
          0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x00, 0x00, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE},
         {-1, -8388608, 8388607, INT_MIN, -1, INT_MAX, 1}},
        {{0x34, 0x12, 0x00, 0x28, 0x23, 0x00, 0x94, 0x11, 0x00, 0xA0, 0x86, 0x01, 0x00, 0x90, 0xD0, 0x03,
          0x00, 0x60, 0x79, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0},
         {4660, 9000, 4500, 100000, 250000, -100000, 0}},
    };
    for (const SampleCase &c : cases)
        EXPECT_EQ(decode_lemi417_sample(c.bytes.data()), c.raw);
}

TEST(Lemi417Sample, ElectricFactorsAreTheUnsignedBytesWithZeroCountingAsOne)
{
    LEMI4BINHEAD head;
    // 0xFF must give 255 and not -1, and zero must give 1, since a factor of 0 would wipe out its
    // channel.
    const std::uint8_t factors[] = {0x00, 0x01, 0x0A, 0xFF};
    std::memcpy(head.bytes.data() + LEMI4BINHEAD::e_factor_offset, factors, sizeof factors);
    EXPECT_EQ(electric_factors(head), (std::array<float, 4>{1.0f, 1.0f, 10.0f, 255.0f}));
}

} // namespace
} // namespace lemi
