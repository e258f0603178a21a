/*
 * Unpacks one raw sample into seven integers, read at fixed byte offsets.
 */
#include "reader/lemi417_format.h"

#include "identification/civil_time.h"
#include "identification/little_endian.h"

namespace lemi {

// bytes must point to at least 25 readable bytes: 3 * 3 + 4 * 4; the last 5 of a 30-byte sample
// are not read.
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

} // namespace lemi
