#include "zel-bench/sample_checksum.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace zel_bench {

namespace {

constexpr std::uint64_t odd_multiplier = 0x9e3779b97f4a7c15u;
// Four 32-bit lanes, which the compiler keeps in one vector register.
using Quad = std::uint32_t __attribute__((vector_size(4 * sizeof(std::uint32_t))));
constexpr std::size_t lanes = 8;

// Eight running sums of the values' bits and eight sums of those running sums, which weigh
// each value by its place, so that the fold sees the order: four vector adds per eight values.
// The host's own work then costs the import little, and the measurement is the plug-in's.
std::uint32_t block_fold(const float *values, std::size_t count)
{
    Quad sum_low{}, sum_high{}, weighted_low{}, weighted_high{};
    const auto add = [&](const float *eight) {
        Quad low, high;
        std::memcpy(&low, eight, sizeof low);
        std::memcpy(&high, eight + 4, sizeof high);
        sum_low += low;
        sum_high += high;
        weighted_low += sum_low;
        weighted_high += sum_high;
    };
    std::size_t at = 0;
    for (; at + lanes <= count; at += lanes)
        add(values + at);
    float rest[lanes]{};
    std::memcpy(rest, values + at, (count - at) * sizeof(float));
    add(rest);
    std::uint32_t fold = 0;
    for (std::size_t l = 0; l < 4; ++l) {
        fold = std::rotl(fold ^ sum_low[l], 7) * 0x6d2b79f5u + weighted_low[l];
        fold = std::rotl(fold ^ sum_high[l], 7) * 0x6d2b79f5u + weighted_high[l];
    }
    return fold;
}

} // namespace

void SampleChecksum::add_block(const float *rows, std::int32_t channel_count, std::int32_t sample_count)
{
    const std::size_t values = static_cast<std::size_t>(channel_count) * static_cast<std::size_t>(sample_count);
    const std::uint64_t block = (std::uint64_t{block_fold(rows, values)} << 32) | values;
    file_ = std::rotl((file_ ^ block) * odd_multiplier, 29);
    samples_ += static_cast<std::uint64_t>(sample_count);
}

void SampleChecksum::end_file()
{
    total_ += file_;
    file_ = 0;
}

} // namespace zel_bench
