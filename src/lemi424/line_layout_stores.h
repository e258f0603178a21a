// How the vector paths hand a line's values over: stored so that each load the reading loop
// makes next (the time fields one by one, Bx to field 10, E1 to E4) lies within one store. A
// load of bytes from several stores, or wider than the store it reads, waits until they are
// written, the length of a few divisions.
#pragma once

#include "base/simd_level.h"

#if LEMI_SIMD_BUILT >= 1

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lemi424/line.h"

namespace lemi {

// Whether each of the six integers, the four of first_four and the first two of next_two, lies
// within int16: shifted up by 16 bits and back down, it is itself.
LEMI_TARGET_SSE2 inline bool integers_fit_int16(__m128i first_four, __m128i next_two)
{
    const auto fits = [](__m128i v) {
        return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_srai_epi32(_mm_slli_epi32(v, 16), 16), v)));
    };
    return fits(first_four) == 0xF && (fits(next_two) & 0x3) == 0x3;
}

// integers: the six time fields, then two values not stored; the reals of fields 4 to 15, of
// which fields 4 and 5 are not stored. No two stores overlap.
LEMI_TARGET_SSE2 inline void store_line_values(__m128i integers, __m128 fields_4_to_7, __m128 fields_8_to_11,
                                               __m128 fields_12_to_15, Lemi424Values &values)
{
    const __m128 bx_to_field10 = _mm_shuffle_ps(fields_4_to_7, fields_8_to_11, _MM_SHUFFLE(1, 0, 3, 2));
    const __m128 e1_to_e4 = _mm_castsi128_ps(_mm_or_si128(_mm_srli_si128(_mm_castps_si128(fields_8_to_11), 12),
                                                          _mm_slli_si128(_mm_castps_si128(fields_12_to_15), 4)));
    static_assert(offsetof(Lemi424Values, minute) == 4 * sizeof(std::int16_t));
    static_assert(offsetof(Lemi424Values, bx) == 6 * sizeof(std::int16_t));
    static_assert(offsetof(Lemi424Values, field11) == offsetof(Lemi424Values, bx) + 4 * sizeof(float));
    static_assert(offsetof(Lemi424Values, e1) == offsetof(Lemi424Values, field11) + sizeof(float));
    static_assert(offsetof(Lemi424Values, field16) == offsetof(Lemi424Values, e1) + 4 * sizeof(float));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(&values.year), integers);
    const std::int32_t minute_and_second = _mm_cvtsi128_si32(_mm_unpackhi_epi64(integers, integers));
    std::memcpy(&values.minute, &minute_and_second, sizeof minute_and_second);
    _mm_storeu_ps(&values.bx, bx_to_field10);
    _mm_store_ss(&values.field11, _mm_movehl_ps(fields_8_to_11, fields_8_to_11));
    _mm_storeu_ps(&values.e1, e1_to_e4);
    _mm_store_ss(&values.field16, _mm_shuffle_ps(fields_12_to_15, fields_12_to_15, _MM_SHUFFLE(3, 3, 3, 3)));
}

} // namespace lemi

#endif
