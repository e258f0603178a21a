// The AVX-512 path: the window in two registers, classified by byte compares into masks; every
// field's digits gathered by one two-register byte permute (VBMI) into eight bytes each, combined
// into numbers by multiply-adds, converted and divided eight fields at a time. A sign slot that
// is no field's holds the field's first body byte, never a minus.
#include "lemi424/line_layout_paths.h"

#if LEMI_SIMD_BUILT >= 3

#include "base/avx512_intrinsics.h"

#include "lemi424/line_layout_stores.h"

namespace lemi {

namespace {

constexpr std::size_t slot_bytes = 8;

struct Window {
    __m512i head, tail; // bytes 0 to 63, 64 to 127
};

LEMI_TARGET_AVX512 inline Window window_of(const char *line) { return {_mm512_loadu_si512(line), _mm512_loadu_si512(line + 64)}; }

struct HalfClasses {
    __mmask64 digit, point, separator_or_sign, sign;
};

LEMI_TARGET_AVX512 inline HalfClasses classify_half(__m512i bytes)
{
    const __mmask64 digit = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(bytes, _mm512_set1_epi8('0')), _mm512_set1_epi8(10));
    const __mmask64 sign = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('-')) |
                           _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('+'));
    const __mmask64 separator = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(' ')) |
                                _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\t')) |
                                _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(','));
    return {digit, _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('.')), separator | sign, sign};
}

// Eight fields' digits, eight bytes each, the last digit last, as eight 64-bit numbers; and
// the fields with a minus among them.
struct EightFields {
    __m512i numbers;
    __mmask8 minus;
};

LEMI_TARGET_AVX512 inline EightFields field_digits(const Window &w, const std::uint8_t *order, std::uint64_t digit_bytes)
{
    const __m512i gathered = _mm512_maskz_permutex2var_epi8(digit_bytes, w.head, _mm512_loadu_si512(order), w.tail);
    // A separator or sign in a flexible digit's place, as the zeros outside the digits, lies
    // below '0' and counts as 0.
    const __m512i digits = _mm512_subs_epu8(gathered, _mm512_set1_epi8('0'));
    const __m512i minus = _mm512_movm_epi8(_mm512_cmpeq_epi8_mask(gathered, _mm512_set1_epi8('-')));
    const __m512i pairs = _mm512_maddubs_epi16(digits, _mm512_set1_epi16(0x010A));
    const __m512i quads = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00010064));
    return {_mm512_add_epi64(_mm512_mul_epu32(quads, _mm512_set1_epi64(10000)), _mm512_srli_epi64(quads, 32)),
            _mm512_test_epi64_mask(minus, minus)};
}

// The digits with their sign over 10^decimals, which is how the exact scanner converts a short
// field: a negated zero gives a zero of the minus sign, as x / -y does.
LEMI_TARGET_AVX512 inline __m512d quotients(__m256i digits, __mmask8 negative, const double *divisors)
{
    const __m512i magnitude = _mm512_castpd_si512(_mm512_cvtepi32_pd(digits));
    const __m512i signed_value =
        _mm512_mask_xor_epi64(magnitude, negative, magnitude, _mm512_set1_epi64(INT64_MIN));
    return _mm512_div_pd(_mm512_castsi512_pd(signed_value), _mm512_loadu_pd(divisors));
}

LEMI_TARGET_AVX512 void prepare(const LineShape &shape, LayoutTables &tables)
{
    Avx512Tables &t = tables.avx512;
    t.refused_classes = refused_classes(shape);
    t.digit_order.fill(0);
    t.digit_bytes = {0, 0};
    t.slot_order.fill(0);
    for (std::int32_t k = 0; k < shape.fields; ++k) {
        const FieldShape &f = shape.field[static_cast<std::size_t>(k)];
        const std::size_t first = static_cast<std::size_t>(k) * slot_bytes + slot_bytes - f.digits;
        for (std::size_t j = 0; j < f.digits; ++j)
            t.digit_order[first + j] = static_cast<std::uint8_t>(f.body + j + (j >= f.point ? 1 : 0));
        t.digit_bytes[first / 64] |= ((std::uint64_t{1} << f.digits) - 1) << (first % 64);
        t.slot_order[static_cast<std::size_t>(k)] = f.sign_slot;
    }
}

LEMI_TARGET_AVX512 void classify(const char *line, ByteClasses &c)
{
    const Window w = window_of(line);
    const HalfClasses head = classify_half(w.head);
    const HalfClasses tail = classify_half(w.tail);
    store_mask(c.digit, head.digit, tail.digit);
    store_mask(c.point, head.point, tail.point);
    store_mask(c.separator_or_sign, head.separator_or_sign, tail.separator_or_sign);
    store_mask(c.sign, head.sign, tail.sign);
}

LEMI_TARGET_AVX512 inline bool convert_window(const LineShape &shape, const LayoutTables &tables, const Window &w,
                                              Lemi424Values &values)
{
    const Avx512Tables &t = tables.avx512;
    const EightFields first = field_digits(w, t.digit_order.data(), t.digit_bytes[0]);
    const EightFields second = field_digits(w, t.digit_order.data() + 64, t.digit_bytes[1]);
    const __m512i numbers = _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtepi64_epi32(first.numbers)),
                                               _mm512_cvtepi64_epi32(second.numbers), 1);
    const __m512i slots = _mm512_permutex2var_epi8(w.head, _mm512_loadu_si512(t.slot_order.data()), w.tail);
    const auto negative = static_cast<__mmask16>(_mm512_cmpeq_epi8_mask(slots, _mm512_set1_epi8('-')) |
                                                 first.minus | (static_cast<unsigned>(second.minus) << 8));
    const __m512i integers = _mm512_mask_sub_epi32(numbers, negative, _mm512_setzero_si512(), numbers);
    const __m256 low = _mm512_cvtpd_ps(
        quotients(_mm512_castsi512_si256(numbers), static_cast<__mmask8>(negative), tables.divisors.data()));
    const __m256 high = _mm512_cvtpd_ps(quotients(_mm512_extracti64x4_epi64(numbers, 1),
                                                  static_cast<__mmask8>(negative >> 8), tables.divisors.data() + 8));
    if (shape.fields < static_cast<std::int32_t>(shaped_fields)) {
        ShapedValues read;
        _mm256_mask_storeu_epi32(read.integers.data(), (1u << shaped_integers) - 1, _mm512_castsi512_si256(integers));
        _mm_storeh_pi(reinterpret_cast<__m64 *>(read.reals.data()), _mm256_extractf128_ps(low, 1));
        _mm256_storeu_ps(read.reals.data() + 2, high);
        return store_shaped_values(read, shape.fields, values);
    }
    if (!integers_fit_int16(_mm512_castsi512_si128(integers), _mm512_extracti32x4_epi32(integers, 1)))
        return false;
    store_line_values(_mm256_castsi256_si128(_mm512_cvtepi32_epi16(integers)), _mm256_extractf128_ps(low, 1),
                      _mm256_castps256_ps128(high), _mm256_extractf128_ps(high, 1), values);
    return true;
}

LEMI_TARGET_AVX512 bool convert(const LineShape &shape, const LayoutTables &tables, const char *line,
                                const ByteClasses &, Lemi424Values &values)
{
    return convert_window(shape, tables, window_of(line), values);
}

// The class bit of each byte, one permute of the classes of the bytes below 64.
LEMI_TARGET_AVX512 inline __m512i byte_classes(__m512i bytes, __m512i low_classes)
{
    return _mm512_mask_permutexvar_epi8(_mm512_set1_epi8(byte_class::other),
                                        _mm512_cmplt_epu8_mask(bytes, _mm512_set1_epi8(64)), bytes, low_classes);
}

// The bytes of one half with classes of the given bits.
LEMI_TARGET_AVX512 inline __mmask64 of_classes(__m512i classes, std::uint8_t bits)
{
    return _mm512_test_epi8_mask(classes, _mm512_set1_epi8(static_cast<char>(bits)));
}

// has_shape on the window in registers, each class a mask of 128 bits in two 64-bit words:
// every byte's class one the shape allows there, a sign's next byte at a place after a sign
// place a digit or the point, and no flexible digit followed by a flexible byte that holds
// none.
LEMI_TARGET_AVX512 inline bool window_has_shape(const LineShape &shape, const Avx512Tables &t, const Window &w)
{
    const __m512i low_classes = _mm512_loadu_si512(low_byte_classes.data());
    const __m512i classes[2] = {byte_classes(w.head, low_classes), byte_classes(w.tail, low_classes)};
    std::uint64_t refused[2], sign[2], digit[2], number[2];
    for (std::size_t h = 0; h < 2; ++h) {
        refused[h] = _mm512_test_epi8_mask(classes[h], _mm512_loadu_si512(t.refused_classes.data() + 64 * h));
        sign[h] = of_classes(classes[h], byte_class::sign);
        digit[h] = of_classes(classes[h], byte_class::digit);
        number[h] = of_classes(classes[h], byte_class::digit | byte_class::point);
    }
    const auto moved_up = [](const std::uint64_t (&m)[2], std::size_t h) {
        return h == 0 ? m[0] << 1 : (m[1] << 1) | (m[0] >> 63);
    };
    const std::uint64_t *flexible = shape.flexible.words.data();
    const std::uint64_t flexible_digit[2] = {digit[0] & flexible[0], digit[1] & flexible[1]};
    std::uint64_t differences = 0;
    for (std::size_t h = 0; h < 2; ++h) {
        const std::uint64_t sign_without_number = moved_up(sign, h) & shape.after_sign_place.words[h] & ~number[h];
        const std::uint64_t digit_then_none = moved_up(flexible_digit, h) & flexible[h] & ~digit[h];
        differences |= (refused[h] | sign_without_number | digit_then_none) & shape.in_comparison.words[h];
    }
    return differences == 0;
}

LEMI_TARGET_AVX512 bool read_kept(const LineShape &shape, const LayoutTables &tables, const char *line,
                                  std::size_t length, Lemi424Values &values)
{
    if (!length_fits(shape, length))
        return false;
    const Window w = window_of(line);
    return window_has_shape(shape, tables.avx512, w) && convert_window(shape, tables, w, values);
}

} // namespace

const LayoutPath avx512_layout_path{classify, prepare, convert, read_kept};

} // namespace lemi

#endif
