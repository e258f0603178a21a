// The AVX2 path: the window classified 32 bytes at a time by byte compares into masks; each
// field's digits shuffled by one pshufb from the sixteen bytes at its sign slot, four fields to
// a register, combined into numbers by multiply-adds, converted and divided four at a time.
#include "lemi424/line_layout_paths.h"

#if LEMI_SIMD_BUILT >= 2

#include <immintrin.h>

#include "lemi424/line_layout_stores.h"

namespace lemi {

namespace {

constexpr std::size_t slot_bytes = 8;
constexpr char no_byte = static_cast<char>(0x80); // a shuffle index that gives 0

LEMI_TARGET_AVX2 inline std::uint32_t mask_of(__m256i matches)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(matches));
}

// Each class's four 32-byte quarters of the window, as 64-bit words.
LEMI_TARGET_AVX2 inline ByteClasses window_classes(const char *line)
{
    std::uint32_t digits[4], points[4], separators_or_signs[4], signs[4];
    for (std::size_t quarter = 0; quarter < 4; ++quarter) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(line + 32 * quarter));
        const __m256i from_zero = _mm256_sub_epi8(bytes, _mm256_set1_epi8('0'));
        const __m256i digit = _mm256_cmpeq_epi8(_mm256_min_epu8(from_zero, _mm256_set1_epi8(9)), from_zero);
        const __m256i sign = _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('-')),
                                             _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('+')));
        const __m256i separator = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(' ')), _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\t'))),
            _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(',')));
        digits[quarter] = mask_of(digit);
        points[quarter] = mask_of(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('.')));
        separators_or_signs[quarter] = mask_of(_mm256_or_si256(separator, sign));
        signs[quarter] = mask_of(sign);
    }
    const auto words = [](const std::uint32_t (&q)[4]) {
        return ByteMask{{q[0] | std::uint64_t{q[1]} << 32, q[2] | std::uint64_t{q[3]} << 32}};
    };
    return {words(digits), words(points), words(separators_or_signs), words(signs)};
}

LEMI_TARGET_AVX2 void classify(const char *line, ByteClasses &c)
{
    const ByteClasses found = window_classes(line);
    store_mask(c.digit, found.digit.words[0], found.digit.words[1]);
    store_mask(c.point, found.point.words[0], found.point.words[1]);
    store_mask(c.separator_or_sign, found.separator_or_sign.words[0], found.separator_or_sign.words[1]);
    store_mask(c.sign, found.sign.words[0], found.sign.words[1]);
}

// Fields k and k + 2, each from the sixteen bytes at its slot: its digits in the low eight bytes
// of its half, its slot's byte in the ninth.
LEMI_TARGET_AVX2 inline __m256i pair_bytes(const char *line, const LineShape &shape, const Avx2Tables &t, std::size_t k,
                                           std::size_t pair)
{
    const __m256i bytes = _mm256_loadu2_m128i(reinterpret_cast<const __m128i *>(line + shape.field[k + 2].sign_slot),
                                              reinterpret_cast<const __m128i *>(line + shape.field[k].sign_slot));
    return _mm256_shuffle_epi8(bytes, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t.pair_order[pair].data())));
}

// Fields 4g to 4g + 3 with their signs, as doubles.
LEMI_TARGET_AVX2 inline __m256d group_values(const char *line, const LineShape &shape, const LayoutTables &tables,
                                             std::size_t g)
{
    const std::size_t k = 4 * g;
    // Fields k, k + 2 and k + 1, k + 3: unpacking their halves puts the four in order.
    const __m256i even = pair_bytes(line, shape, tables.avx2, k, 2 * g);
    const __m256i odd = pair_bytes(line, shape, tables.avx2, k + 1, 2 * g + 1);
    const __m256i ascii = _mm256_unpacklo_epi64(even, odd);
    const __m256i slots = _mm256_unpackhi_epi64(even, odd);
    const __m256i minus_sign = _mm256_set1_epi8('-');
    const __m256i minus = _mm256_or_si256(_mm256_cmpeq_epi8(ascii, minus_sign), _mm256_cmpeq_epi8(slots, minus_sign));
    const __m256i sign = _mm256_andnot_si256(_mm256_cmpeq_epi64(minus, _mm256_setzero_si256()),
                                             _mm256_set1_epi64x(INT64_MIN));
    // A separator or sign in a flexible digit's place lies below '0' and counts as 0.
    const __m256i digits = _mm256_subs_epu8(ascii, _mm256_set1_epi8('0'));
    const __m256i pairs = _mm256_maddubs_epi16(digits, _mm256_set1_epi16(0x010A));
    const __m256i quads = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));
    const __m256i numbers =
        _mm256_add_epi64(_mm256_mul_epu32(quads, _mm256_set1_epi64x(10000)), _mm256_srli_epi64(quads, 32));
    // Below 2^52, a number is the low bits of the double 2^52 + number.
    const __m256i two_52 = _mm256_castpd_si256(_mm256_set1_pd(4503599627370496.0));
    const __m256d magnitude = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(numbers, two_52)),
                                            _mm256_castsi256_pd(two_52));
    return _mm256_xor_pd(magnitude, _mm256_castsi256_pd(sign));
}

// The same over 10^decimals.
LEMI_TARGET_AVX2 inline __m256d group_quotients(const char *line, const LineShape &shape, const LayoutTables &tables,
                                                std::size_t g)
{
    return _mm256_div_pd(group_values(line, shape, tables, g), _mm256_load_pd(tables.divisors.data() + 4 * g));
}

LEMI_TARGET_AVX2 void prepare(const LineShape &shape, LayoutTables &tables)
{
    Avx2Tables &t = tables.avx2;
    for (auto &order : t.pair_order)
        order.fill(static_cast<std::uint8_t>(no_byte));
    for (std::int32_t field = 0; field < shape.fields; ++field) {
        const auto k = static_cast<std::size_t>(field);
        const FieldShape &f = shape.field[k];
        // Field 4g + j + 2h lies in half h of pair 2g + j.
        const std::size_t g = k / 4, j = k % 2, h = (k % 4) / 2;
        std::uint8_t *order = t.pair_order[2 * g + j].data() + 16 * h;
        const std::size_t body = f.body - f.sign_slot;
        for (std::size_t d = 0; d < f.digits; ++d)
            order[slot_bytes - f.digits + d] = static_cast<std::uint8_t>(body + d + (d >= f.point ? 1 : 0));
        if (f.sign_slot != f.body)
            order[slot_bytes] = 0;
    }
}

LEMI_TARGET_AVX2 inline bool convert_line(const LineShape &shape, const LayoutTables &tables, const char *line,
                                          Lemi424Values &values)
{
    // Fields 0 to 3 are integers, whose divisor is 1: they are not divided.
    const __m256d q0 = group_values(line, shape, tables, 0);
    const __m256d q1 = group_quotients(line, shape, tables, 1);
    const __m128i fields_0_to_3 = _mm256_cvttpd_epi32(q0);
    const __m128i fields_4_to_7 = _mm256_cvttpd_epi32(q1);
    const __m128 reals_4_to_7 = _mm256_cvtpd_ps(q1);
    const __m128 reals_8_to_11 = _mm256_cvtpd_ps(group_quotients(line, shape, tables, 2));
    const __m128 reals_12_to_15 = _mm256_cvtpd_ps(group_quotients(line, shape, tables, 3));
    if (shape.fields < static_cast<std::int32_t>(shaped_fields)) {
        ShapedValues read;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(read.integers.data()), fields_0_to_3);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(read.integers.data() + 4), fields_4_to_7);
        _mm_storeh_pi(reinterpret_cast<__m64 *>(read.reals.data()), reals_4_to_7);
        _mm_storeu_ps(read.reals.data() + 2, reals_8_to_11);
        _mm_storeu_ps(read.reals.data() + 6, reals_12_to_15);
        return store_shaped_values(read, shape.fields, values);
    }
    if (!integers_fit_int16(fields_0_to_3, fields_4_to_7))
        return false;
    store_line_values(_mm_packs_epi32(fields_0_to_3, fields_4_to_7), reals_4_to_7, reals_8_to_11, reals_12_to_15, values);
    return true;
}

LEMI_TARGET_AVX2 bool convert(const LineShape &shape, const LayoutTables &tables, const char *line, const ByteClasses &,
                              Lemi424Values &values)
{
    return convert_line(shape, tables, line, values);
}

// The classes stay in registers from the compares to the comparison with the shape.
LEMI_TARGET_AVX2 bool read_kept(const LineShape &shape, const LayoutTables &tables, const char *line,
                                std::size_t length, Lemi424Values &values)
{
    return length_fits(shape, length) && classes_match<WordBits>(window_classes(line), shape) &&
           convert_line(shape, tables, line, values);
}

} // namespace

const LayoutPath avx2_layout_path{classify, prepare, convert, read_kept};

} // namespace lemi

#endif
