// Counter-based random numbers: a value depends only on its key, never on how many came
// before, so any second of any file can be generated on its own and files join seamlessly.
#pragma once

#include <cstdint>

namespace lemi::synth {

inline std::uint64_t mix64(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

inline std::uint64_t hash_key(std::uint64_t seed, std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0)
{
    return mix64(mix64(mix64(seed ^ mix64(a)) ^ b) ^ c);
}

// Uniform in [0, 1).
inline double unit_interval(std::uint64_t bits)
{
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

// Uniform in [-1, 1).
inline double symmetric_unit(std::uint64_t bits)
{
    return 2.0 * unit_interval(bits) - 1.0;
}

} // namespace lemi::synth
