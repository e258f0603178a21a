// The AVX2 path: the window classified 32 bytes at a time by byte compares into masks; each
// field's digits shuffled by one pshufb from the sixteen bytes at its body, four fields to a
// register, combined into numbers by multiply-adds, converted and divided four at a time.
#include "lemi424/line_layout_paths.h"

#if LEMI_SIMD_BUILT >= 2

#include <immintrin.h>

namespace lemi {

namespace {

constexpr std::size_t slot_bytes = 8;
constexpr char no_byte = static_cast<char>(0x80); // a shuffle index that gives 0

LEMI_TARGET_AVX2 inline std::uint64_t mask_of(__m256i matches)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(matches));
}

LEMI_TARGET_AVX2 void classify(const char *line, ByteClasses &c)
{
    // Gathered in locals: stores through c could, for all the compiler knows, change the line.
    std::array<std::uint64_t, 2> digits{}, points{}, separators_or_signs{}, signs{}, minuses{};
    for (std::size_t chunk = 0; chunk < shape_window / 32; ++chunk) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(line + 32 * chunk));
        const __m256i from_zero = _mm256_sub_epi8(bytes, _mm256_set1_epi8('0'));
        const __m256i digit = _mm256_cmpeq_epi8(_mm256_min_epu8(from_zero, _mm256_set1_epi8(9)), from_zero);
        const __m256i minus = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('-'));
        const __m256i sign = _mm256_or_si256(minus, _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('+')));
        const __m256i separator = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(' ')), _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\t'))),
            _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(',')));
        const std::size_t word = chunk / 2;
        const unsigned shift = 32 * (chunk % 2);
        digits[word] |= mask_of(digit) << shift;
        points[word] |= mask_of(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('.'))) << shift;
        separators_or_signs[word] |= mask_of(_mm256_or_si256(separator, sign)) << shift;
        signs[word] |= mask_of(sign) << shift;
        minuses[word] |= mask_of(minus) << shift;
    }
    c = {{digits}, {points}, {separators_or_signs}, {signs}, {minuses}};
}

LEMI_TARGET_AVX2 inline __m128i field_digits(const char *line, const FieldShape &f, const std::uint8_t *order)
{
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(line + f.body)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i *>(order)));
}

// Fields 4g to 4g + 3 over 10^decimals, with their signs.
LEMI_TARGET_AVX2 inline __m256d group_quotients(const char *line, const LineShape &shape, const LayoutTables &tables,
                                                std::size_t g, const ByteClasses &c)
{
    const Avx2Tables &t = tables.avx2;
    const std::size_t k = 4 * g;
    const auto digits_of = [&](std::size_t field) {
        return field_digits(line, shape.field[field], t.digit_order[field].data());
    };
    const __m256i ascii =
        _mm256_set_m128i(_mm_unpacklo_epi64(digits_of(k + 2), digits_of(k + 3)), _mm_unpacklo_epi64(digits_of(k), digits_of(k + 1)));
    const __m256i pairs = _mm256_maddubs_epi16(ascii, _mm256_set1_epi16(0x010A));
    const __m256i quads = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));
    const __m256i numbers = _mm256_sub_epi64(
        _mm256_add_epi64(_mm256_mul_epu32(quads, _mm256_set1_epi64x(10000)), _mm256_srli_epi64(quads, 32)),
        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t.ascii_zeros.data() + k)));
    // Below 2^52, a number is the low bits of the double 2^52 + number.
    const __m256i two_52 = _mm256_castpd_si256(_mm256_set1_pd(4503599627370496.0));
    const __m256d magnitude = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(numbers, two_52)),
                                            _mm256_castsi256_pd(two_52));
    const __m256i minus_word = _mm256_blendv_epi8(
        _mm256_set1_epi64x(static_cast<std::int64_t>(c.minus.words[0])), _mm256_set1_epi64x(static_cast<std::int64_t>(c.minus.words[1])),
        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t.slot_in_high_word.data() + k)));
    const __m256i sign = _mm256_slli_epi64(
        _mm256_srlv_epi64(minus_word, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t.slot_bit.data() + k))), 63);
    return _mm256_div_pd(_mm256_xor_pd(magnitude, _mm256_castsi256_pd(sign)), _mm256_load_pd(tables.divisors.data() + k));
}

LEMI_TARGET_AVX2 void prepare(const LineShape &shape, LayoutTables &tables)
{
    Avx2Tables &t = tables.avx2;
    for (std::size_t k = 0; k < shaped_fields; ++k) {
        t.digit_order[k].fill(static_cast<std::uint8_t>(no_byte));
        t.ascii_zeros[k] = 0;
        t.slot_bit[k] = 0;
        t.slot_in_high_word[k] = 0;
    }
    for (std::int32_t field = 0; field < shape.fields; ++field) {
        const auto k = static_cast<std::size_t>(field);
        const FieldShape &f = shape.field[k];
        std::int64_t zeros = 0;
        for (std::size_t j = 0; j < f.digits; ++j) {
            t.digit_order[k][slot_bytes - f.digits + j] = static_cast<std::uint8_t>(j + (j >= f.point ? 1 : 0));
            zeros = 10 * zeros + '0';
        }
        t.ascii_zeros[k] = zeros;
        t.slot_bit[k] = f.sign_slot % 64;
        t.slot_in_high_word[k] = f.sign_slot >= 64 ? -1 : 0;
    }
}

LEMI_TARGET_AVX2 void convert(const LineShape &shape, const LayoutTables &tables, const char *line,
                              const ByteClasses &classes, ShapedValues &values)
{
    const __m256d q0 = group_quotients(line, shape, tables, 0, classes);
    const __m256d q1 = group_quotients(line, shape, tables, 1, classes);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(values.integers.data()), _mm256_cvttpd_epi32(q0));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(values.integers.data() + 4), _mm256_cvttpd_epi32(q1));
    _mm_storeh_pi(reinterpret_cast<__m64 *>(values.reals.data()), _mm256_cvtpd_ps(q1));
    _mm_storeu_ps(values.reals.data() + 2, _mm256_cvtpd_ps(group_quotients(line, shape, tables, 2, classes)));
    _mm_storeu_ps(values.reals.data() + 6, _mm256_cvtpd_ps(group_quotients(line, shape, tables, 3, classes)));
}

} // namespace

const LayoutPath avx2_layout_path{classify, prepare, convert};

} // namespace lemi

#endif
