// The read bound: what it costs only to bring the files into memory. Each file is read in
// large chunks into a 64-byte-aligned buffer and every byte is touched.
#pragma once

#include <cstdint>

#include "zel-bench/aligned_buffer.h"
#include "zel-bench/input_set.h"

namespace zel_bench {

// The chunk the plug-in reads its files in as well.
constexpr std::size_t read_chunk = 256 * 1024;

struct ReadTally {
    std::uint64_t bytes = 0;
    std::uint64_t byte_sum = 0; // keeps the touching from being optimised away
};

ReadTally read_all(const KindFiles &files, AlignedBuffer &buffer);

} // namespace zel_bench
