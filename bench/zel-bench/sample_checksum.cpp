#include "zel-bench/sample_checksum.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace zel_bench {

namespace {

constexpr std::uint64_t odd_multiplier = 0x9e3779b97f4a7c15u;

// Every value mixed with a key that moves on by a fixed odd step from position to position,
// so that the fold sees the order of the values: only adds, xors and shifts, which the
// compiler vectorises, so the host costs the import little.
std::uint32_t block_fold(const float *values, std::size_t count)
{
    std::uint32_t sum = 0;
    std::uint32_t key = 0x9e3779b9u;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, values + i, sizeof bits);
        const std::uint32_t mixed = bits ^ key;
        sum += mixed ^ (mixed >> 15);
        key += 0x6d2b79f5u;
    }
    return sum;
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
