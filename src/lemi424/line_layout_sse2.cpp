// The SSE2 path, which the 32-bit DLL has everywhere: the window classified 16 bytes at a time
// by byte compares into masks; each field's digits taken from the sixteen bytes at its body by
// masks, the point left out, two fields to a register, combined into numbers by multiply-adds
// of 16-bit lanes, converted and divided two at a time.
#include "lemi424/line_layout_paths.h"

#if LEMI_SIMD_BUILT >= 1

#include <emmintrin.h>

namespace lemi {

namespace {

constexpr std::size_t slot_bytes = 8;

LEMI_TARGET_SSE2 inline std::uint64_t mask_of(__m128i matches)
{
    return static_cast<std::uint32_t>(_mm_movemask_epi8(matches));
}

LEMI_TARGET_SSE2 void classify(const char *line, ByteClasses &c)
{
    // Gathered in locals: stores through c could, for all the compiler knows, change the line.
    std::array<std::uint64_t, 2> digits{}, points{}, separators_or_signs{}, signs{}, minuses{};
    for (std::size_t chunk = 0; chunk < shape_window / 16; ++chunk) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(line + 16 * chunk));
        const __m128i from_zero = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(from_zero, _mm_set1_epi8(9)), from_zero);
        const __m128i minus = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('-'));
        const __m128i sign = _mm_or_si128(minus, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('+')));
        const __m128i separator =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))),
                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')));
        const std::size_t word = chunk / 4;
        const unsigned shift = 16 * (chunk % 4);
        digits[word] |= mask_of(digit) << shift;
        points[word] |= mask_of(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'))) << shift;
        separators_or_signs[word] |= mask_of(_mm_or_si128(separator, sign)) << shift;
        signs[word] |= mask_of(sign) << shift;
        minuses[word] |= mask_of(minus) << shift;
    }
    c = {{digits}, {points}, {separators_or_signs}, {signs}, {minuses}};
}

// The field's digits as numbers 0 to 9 at the end of the low eight bytes, zeros before them.
LEMI_TARGET_SSE2 inline __m128i field_digits(const char *line, const Sse2Tables &t, const FieldShape &f, std::size_t k)
{
    const __m128i digits =
        _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(line + f.body)), _mm_set1_epi8('0'));
    const __m128i joined = _mm_or_si128(
        _mm_and_si128(digits, _mm_loadu_si128(reinterpret_cast<const __m128i *>(t.before_point[k].data()))),
        _mm_and_si128(_mm_srli_si128(digits, 1), _mm_loadu_si128(reinterpret_cast<const __m128i *>(t.after_point[k].data()))));
    return _mm_sll_epi64(joined, _mm_cvtsi32_si128(t.align_shift[k]));
}

// Fields k and k + 1 over 10^decimals, with their signs.
LEMI_TARGET_SSE2 inline __m128d pair_quotients(const char *line, const LineShape &shape, const LayoutTables &tables,
                                               std::size_t k)
{
    const Sse2Tables &t = tables.sse2;
    const __m128i both =
        _mm_unpacklo_epi64(field_digits(line, t, shape.field[k], k), field_digits(line, t, shape.field[k + 1], k + 1));
    const __m128i zero = _mm_setzero_si128();
    const __m128i tens = _mm_set1_epi32(0x0001000A);
    const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(both, zero), tens),
                                          _mm_madd_epi16(_mm_unpackhi_epi8(both, zero), tens));
    const __m128i quads = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
    const __m128i numbers =
        _mm_add_epi64(_mm_mul_epu32(quads, _mm_set_epi32(0, 10000, 0, 10000)), _mm_srli_epi64(quads, 32));
    // Below 2^52, a number is the low bits of the double 2^52 + number.
    const __m128i two_52 = _mm_castpd_si128(_mm_set1_pd(4503599627370496.0));
    const __m128d magnitude = _mm_sub_pd(_mm_castsi128_pd(_mm_or_si128(numbers, two_52)), _mm_castsi128_pd(two_52));
    const auto sign_of = [&](std::size_t field) {
        return line[shape.field[field].sign_slot] == '-' ? static_cast<int>(0x80000000u) : 0;
    };
    const __m128i sign = _mm_setr_epi32(0, sign_of(k), 0, sign_of(k + 1));
    return _mm_div_pd(_mm_xor_pd(magnitude, _mm_castsi128_pd(sign)), _mm_load_pd(tables.divisors.data() + k));
}

LEMI_TARGET_SSE2 void prepare(const LineShape &shape, LayoutTables &tables)
{
    Sse2Tables &t = tables.sse2;
    for (std::size_t k = 0; k < shaped_fields; ++k) {
        t.before_point[k].fill(0);
        t.after_point[k].fill(0);
        t.align_shift[k] = 0;
    }
    for (std::int32_t field = 0; field < shape.fields; ++field) {
        const auto k = static_cast<std::size_t>(field);
        const FieldShape &f = shape.field[k];
        for (std::size_t j = 0; j < f.digits; ++j)
            (j < f.point ? t.before_point[k] : t.after_point[k])[j] = 0xFF;
        t.align_shift[k] = static_cast<std::int32_t>(8 * (slot_bytes - f.digits));
    }
}

LEMI_TARGET_SSE2 void convert(const LineShape &shape, const LayoutTables &tables, const char *line, const ByteClasses &,
                              ShapedValues &values)
{
    for (std::size_t k = 0; k < shaped_integers; k += 2)
        _mm_storel_epi64(reinterpret_cast<__m128i *>(values.integers.data() + k),
                         _mm_cvttpd_epi32(pair_quotients(line, shape, tables, k)));
    for (std::size_t k = shaped_integers; k < shaped_fields; k += 2)
        _mm_storel_pi(reinterpret_cast<__m64 *>(values.reals.data() + k - shaped_integers),
                      _mm_cvtpd_ps(pair_quotients(line, shape, tables, k)));
}

} // namespace

const LayoutPath sse2_layout_path{classify, prepare, convert};

} // namespace lemi

#endif
