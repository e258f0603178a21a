// The SSE2 path, which the 32-bit DLL has everywhere: the window classified 16 bytes at a time
// by byte compares into masks; each field's digits taken from the sixteen bytes at its body by
// masks, the point left out, two fields to a register, combined into numbers by multiply-adds
// of 16-bit lanes; the reals converted and divided two at a time.
#include "lemi424/line_layout_paths.h"

#if LEMI_SIMD_BUILT >= 1

#include <emmintrin.h>

#include <array>
#include <iterator>

#include "lemi424/line_layout_stores.h"

namespace lemi {

namespace {

constexpr std::size_t slot_bytes = 8;

LEMI_TARGET_SSE2 inline std::uint32_t mask_of(__m128i matches)
{
    return static_cast<std::uint32_t>(_mm_movemask_epi8(matches));
}

// Each class's eight 16-byte pieces of the window, two to a 32-bit quarter.
LEMI_TARGET_SSE2 void classify(const char *line, ByteClasses &c)
{
    std::uint32_t digits[4] = {}, points[4] = {}, separators_or_signs[4] = {}, signs[4] = {};
    for (std::size_t piece = 0; piece < shape_window / 16; ++piece) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(line + 16 * piece));
        const __m128i from_zero = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(from_zero, _mm_set1_epi8(9)), from_zero);
        const __m128i sign = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')),
                                          _mm_cmpeq_epi8(bytes, _mm_set1_epi8('+')));
        const __m128i separator =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))),
                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')));
        const std::size_t quarter = piece / 2;
        const unsigned shift = 16 * (piece % 2);
        digits[quarter] |= mask_of(digit) << shift;
        points[quarter] |= mask_of(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'))) << shift;
        separators_or_signs[quarter] |= mask_of(_mm_or_si128(separator, sign)) << shift;
        signs[quarter] |= mask_of(sign) << shift;
    }
    store_mask(c.digit, digits[0], digits[1], digits[2], digits[3]);
    store_mask(c.point, points[0], points[1], points[2], points[3]);
    store_mask(c.separator_or_sign, separators_or_signs[0], separators_or_signs[1], separators_or_signs[2],
               separators_or_signs[3]);
    store_mask(c.sign, signs[0], signs[1], signs[2], signs[3]);
}

struct FieldDigits {
    __m128i digits; // numbers 0 to 9 at the end of the low eight bytes, zeros before them
    int negative;   // all ones for a negative field
};

LEMI_TARGET_SSE2 inline __m128i masked(__m128i bytes, const std::array<std::uint8_t, 16> &mask)
{
    return _mm_and_si128(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i *>(mask.data())));
}

// The bytes at the body less '0', those below it (a separator, a sign or the point) 0; the
// masks take the digits before the point and, moved by one byte, those after it.
LEMI_TARGET_SSE2 inline FieldDigits field_digits(const char *line, const Sse2Tables &t, const FieldShape &f, std::size_t k)
{
    const __m128i digits =
        _mm_subs_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(line + f.body)), _mm_set1_epi8('0'));
    const __m128i joined =
        _mm_or_si128(masked(digits, t.before_point[k]), masked(_mm_srli_si128(digits, 1), t.after_point[k]));
    const __m128i slot = _mm_loadu_si128(reinterpret_cast<const __m128i *>(line + f.sign_slot));
    const auto minus = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(slot, _mm_set1_epi8('-'))));
    return {_mm_sll_epi64(joined, _mm_cvtsi32_si128(t.align_shift[k])), (minus & t.sign_bytes[k]) != 0 ? -1 : 0};
}

// Fields k and k + 1: their digits as two 64-bit numbers, and all ones in a negative one's.
struct PairNumbers {
    __m128i numbers;
    __m128i negative;
};

LEMI_TARGET_SSE2 inline PairNumbers pair_numbers(const char *line, const LineShape &shape, const Sse2Tables &t,
                                                 std::size_t k)
{
    const FieldDigits first = field_digits(line, t, shape.field[k], k);
    const FieldDigits second = field_digits(line, t, shape.field[k + 1], k + 1);
    const __m128i both = _mm_unpacklo_epi64(first.digits, second.digits);
    const __m128i zero = _mm_setzero_si128();
    const __m128i tens = _mm_set1_epi32(0x0001000A);
    const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(both, zero), tens),
                                          _mm_madd_epi16(_mm_unpackhi_epi8(both, zero), tens));
    const __m128i quads = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
    return {_mm_add_epi64(_mm_mul_epu32(quads, _mm_set_epi32(0, 10000, 0, 10000)), _mm_srli_epi64(quads, 32)),
            _mm_setr_epi32(first.negative, first.negative, second.negative, second.negative)};
}

// Integer fields k and k + 1 with their signs, in the low two 32-bit lanes.
LEMI_TARGET_SSE2 inline __m128i pair_integers(const char *line, const LineShape &shape, const LayoutTables &tables,
                                              std::size_t k)
{
    const PairNumbers p = pair_numbers(line, shape, tables.sse2, k);
    const __m128i numbers = _mm_shuffle_epi32(p.numbers, _MM_SHUFFLE(2, 2, 2, 0));
    const __m128i negative = _mm_shuffle_epi32(p.negative, _MM_SHUFFLE(2, 2, 2, 0));
    return _mm_sub_epi32(_mm_xor_si128(numbers, negative), negative);
}

// Real fields k and k + 1 over 10^decimals, with their signs.
LEMI_TARGET_SSE2 inline __m128d pair_quotients(const char *line, const LineShape &shape, const LayoutTables &tables,
                                               std::size_t k)
{
    const PairNumbers p = pair_numbers(line, shape, tables.sse2, k);
    // Below 2^52, a number is the low bits of the double 2^52 + number.
    const __m128i two_52 = _mm_castpd_si128(_mm_set1_pd(4503599627370496.0));
    const __m128d magnitude = _mm_sub_pd(_mm_castsi128_pd(_mm_or_si128(p.numbers, two_52)), _mm_castsi128_pd(two_52));
    const __m128d sign = _mm_and_pd(_mm_castsi128_pd(p.negative), _mm_set1_pd(-0.0));
    return _mm_div_pd(_mm_xor_pd(magnitude, sign), _mm_load_pd(tables.divisors.data() + k));
}

LEMI_TARGET_SSE2 void prepare(const LineShape &shape, LayoutTables &tables)
{
    Sse2Tables &t = tables.sse2;
    for (std::size_t k = 0; k < shaped_fields; ++k) {
        t.before_point[k].fill(0);
        t.after_point[k].fill(0);
        t.align_shift[k] = 0;
        t.sign_bytes[k] = 0;
    }
    for (std::int32_t field = 0; field < shape.fields; ++field) {
        const auto k = static_cast<std::size_t>(field);
        const FieldShape &f = shape.field[k];
        const std::size_t body = f.body - f.sign_slot; // 0 or 1
        for (std::size_t j = 0; j < f.digits; ++j)
            (j < f.point ? t.before_point[k] : t.after_point[k])[j] = 0xFF;
        t.align_shift[k] = static_cast<std::int32_t>(8 * (slot_bytes - f.digits));
        t.sign_bytes[k] = ((1u << f.flexible) - 1) << body | (body == 1 ? 1u : 0u);
    }
}

LEMI_TARGET_SSE2 bool convert(const LineShape &shape, const LayoutTables &tables, const char *line, const ByteClasses &,
                              Lemi424Values &values)
{
    // Fields 2k and 2k + 1 in the low lanes of each.
    __m128i integers[shaped_integers / 2];
    for (std::size_t k = 0; k < std::size(integers); ++k)
        integers[k] = pair_integers(line, shape, tables, 2 * k);
    __m128 reals[(shaped_fields - shaped_integers) / 2];
    for (std::size_t k = 0; k < std::size(reals); ++k)
        reals[k] = _mm_cvtpd_ps(pair_quotients(line, shape, tables, shaped_integers + 2 * k));
    if (shape.fields < static_cast<std::int32_t>(shaped_fields)) {
        ShapedValues read;
        for (std::size_t k = 0; k < std::size(integers); ++k)
            _mm_storel_epi64(reinterpret_cast<__m128i *>(read.integers.data() + 2 * k), integers[k]);
        for (std::size_t k = 0; k < std::size(reals); ++k)
            _mm_storel_pi(reinterpret_cast<__m64 *>(read.reals.data() + 2 * k), reals[k]);
        return store_shaped_values(read, shape.fields, values);
    }
    const __m128i fields_0_to_3 = _mm_unpacklo_epi64(integers[0], integers[1]);
    if (!integers_fit_int16(fields_0_to_3, integers[2]))
        return false;
    // reals[k] holds fields 6 + 2k and 7 + 2k in its low lanes.
    store_line_values(_mm_packs_epi32(fields_0_to_3, integers[2]), _mm_movelh_ps(reals[0], reals[0]),
                      _mm_movelh_ps(reals[1], reals[2]), _mm_movelh_ps(reals[3], reals[4]), values);
    return true;
}

LEMI_TARGET_SSE2 bool read_kept(const LineShape &shape, const LayoutTables &tables, const char *line,
                                std::size_t length, Lemi424Values &values)
{
    if (!length_fits(shape, length))
        return false;
    ByteClasses classes;
    classify(line, classes);
    return classes_match<WindowBits>(classes, shape) && convert(shape, tables, line, classes, values);
}

} // namespace

const LayoutPath sse2_layout_path{classify, prepare, convert, read_kept};

} // namespace lemi

#endif
