// Two samples in one AVX-512 vector of sixteen lanes, their two rows as the block holds them
// and two lanes never stored: the two samples' 60 bytes are loaded alone (a masked load reads
// nothing past them) and permuted into 32-bit lanes, the 24-bit values into each lane's top
// three bytes, from which an arithmetic shift brings them down sign-extended.
#include "lemi417/conversion_paths.h"

#if LEMI_SIMD_BUILT >= 3

#include "base/avx512_intrinsics.h"

#include "reader/recording_sink.h"

namespace lemi {

namespace {

constexpr std::size_t pair_size = 2 * lemi417_sample_size;
constexpr __mmask64 pair_bytes = (__mmask64{1} << pair_size) - 1;
constexpr __mmask16 pair_rows = (__mmask16{1} << (2 * sample_channels)) - 1;

// Byte k of the permuted vector comes from byte order[k] of the pair; a magnetic lane's low
// byte is shifted out and may come from anywhere.
LEMI_TARGET_AVX512 inline __m512i pair_order()
{
    return _mm512_set_epi8(0, 0, 0, 0, 0, 0, 0, 0,                                  // lanes 14, 15
                           54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, // E4..E1
                           38, 37, 36, 0, 35, 34, 33, 0, 32, 31, 30, 0,                    // Bz..Bx
                           24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9,  // E4..E1
                           8, 7, 6, 0, 5, 4, 3, 0, 2, 1, 0, 0);                            // Bz..Bx
}

LEMI_TARGET_AVX512 inline __m512i pair_shifts()
{
    return _mm512_setr_epi32(8, 8, 8, 0, 0, 0, 0, 8, 8, 8, 0, 0, 0, 0, 0, 0);
}

} // namespace

LEMI_TARGET_AVX512 void convert_record_avx512(const std::uint8_t *samples, const RecordScaling &scaling, float *rows)
{
    const __m512 first_divisor = _mm512_loadu_ps(scaling.first_divisor.data());
    const __m512 second_divisor = _mm512_loadu_ps(scaling.second_divisor.data());
    const __m512 factor = _mm512_loadu_ps(scaling.factor.data());
    const __m512i order = pair_order();
    const __m512i shifts = pair_shifts();
    for (std::size_t k = 0; k < lemi417_samples_per_record; k += 2) {
        const __m512i bytes = _mm512_maskz_loadu_epi8(pair_bytes, samples + k * lemi417_sample_size);
        const __m512i raw = _mm512_srav_epi32(_mm512_permutexvar_epi8(order, bytes), shifts);
        const __m512 values =
            _mm512_mul_ps(_mm512_div_ps(_mm512_div_ps(_mm512_cvtepi32_ps(raw), first_divisor), second_divisor), factor);
        _mm512_mask_storeu_ps(rows + k * sample_channels, pair_rows, values);
    }
}

} // namespace lemi

#endif
