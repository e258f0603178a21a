// The vector paths a test can run here: from the scalar one up to the widest that both the
// build and the processor hold.
#pragma once

#include <vector>

#include "base/simd_level.h"

namespace lemi {

inline std::vector<SimdLevel> runnable_simd_levels()
{
    const SimdLevel widest = simd_level();
    std::vector<SimdLevel> levels;
    for (int level = 0; level <= static_cast<int>(widest); ++level)
        levels.push_back(static_cast<SimdLevel>(level));
    return levels;
}

} // namespace lemi
