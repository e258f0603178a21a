/*
 * Restores a full start time from its low 32 bits.
 */
#include "zel-host/start_time.h"

namespace zel_host {
namespace {

constexpr std::int64_t wrap = std::int64_t{1} << 32;

} // namespace

std::int64_t full_start(std::uint32_t stored, std::int64_t near)
{
    if (stored == 0 && near < 0)
        return near;
    const std::int64_t low = near & (wrap - 1);
    std::int64_t start = near - low + stored;
    // With near 4294967306 and stored 4294967290, the first guess is one wrap late and becomes
    // 4294967290.
    if (start - near > wrap / 2)
        start -= wrap;
    else if (near - start > wrap / 2)
        start += wrap;
    return start;
}

} // namespace zel_host
