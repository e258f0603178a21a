#include "reader/lemi417_format.h"

#include <algorithm>

#include "identification/civil_time.h"
#include "identification/little_endian.h"

namespace lemi {

LEMI417_SAMPLE decode_lemi417_sample(const std::uint8_t *bytes)
{
    return {int24_le(bytes[0], bytes[1], bytes[2]),
            int24_le(bytes[3], bytes[4], bytes[5]),
            int24_le(bytes[6], bytes[7], bytes[8]),
            load_i32_le(bytes + 9),
            load_i32_le(bytes + 13),
            load_i32_le(bytes + 17),
            load_i32_le(bytes + 21)};
}

std::array<float, 4> electric_factors(const LEMI4BINHEAD &head)
{
    std::array<float, 4> factors{};
    for (std::size_t j = 0; j < factors.size(); ++j) {
        const std::int32_t factor = byte_value(head.bytes[LEMI4BINHEAD::e_factor_offset + j]);
        factors[j] = static_cast<float>(std::max(factor, 1));
    }
    return factors;
}

} // namespace lemi
