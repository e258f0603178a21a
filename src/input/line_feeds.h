// The search for line feeds in the bytes BufferedInput holds, by the widest vector path the
// processor has. A search may read up to 64 bytes past the end it is given, which the buffer's
// unfilled window holds, and tells nothing of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/simd_level.h"

namespace lemi {

// The first line feed of [begin, end), or null.
using LineFeedSearch = const std::uint8_t *(*)(const std::uint8_t *begin, const std::uint8_t *end);

constexpr std::size_t line_feed_overread = 64;

// The search of the widest path the build holds up to level.
LineFeedSearch line_feed_search(SimdLevel level);

} // namespace lemi
