// The AVX-512 path: the window in two registers, each byte given its class bit by one permute
// (VBMI) and compared with the classes the shape allows at each place (into masks only for
// learning a shape); every field's digits gathered by one two-register byte permute into eight
// bytes each, combined into numbers by multiply-adds, converted and divided eight fields at a
// time. A sign slot that is no field's holds the field's first body byte, never a minus.
#include "lemi424/line_layout_paths.h"

#if LEMI_SIMD_BUILT >= 3

#include "base/avx512_intrinsics.h"

#include "lemi424/line_layout_stores.h"

namespace lemi {

namespace {

constexpr std::size_t slot_bytes = 8;

// Permutes that take each byte's predecessor: in the head bytes 0 to 62 for 1 to 63 (byte 0
// has none and takes its own, which the shape never heeds), in the tail byte 63 of the head,
// then bytes 0 to 62 of the tail.
constexpr std::array<std::uint8_t, 2 * 64> previous_bytes()
{
    std::array<std::uint8_t, 2 * 64> order{};
    for (std::size_t i = 1; i < 2 * 64; ++i)
        order[i] = static_cast<std::uint8_t>(i - 1);
    return order;
}

constexpr std::array<std::uint8_t, 2 * 64> previous_byte = previous_bytes();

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

// The same for four fields.
LEMI_TARGET_AVX512 inline __m256d four_quotients(__m128i digits, __mmask8 negative, const double *divisors)
{
    const __m256i magnitude = _mm256_castpd_si256(_mm256_cvtepi32_pd(digits));
    const __m256i signed_value =
        _mm256_mask_xor_epi64(magnitude, negative, magnitude, _mm256_set1_epi64x(INT64_MIN));
    return _mm256_div_pd(_mm256_castsi256_pd(signed_value), _mm256_loadu_pd(divisors));
}

LEMI_TARGET_AVX512 void prepare(const LineShape &shape, LayoutTables &tables)
{
    Avx512Tables &t = tables.avx512;
    t.refused_classes = refused_classes(shape);
    t.heeded_before = classes_heeded_before(shape);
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
    // Of fields 0 to 7 only 6 and 7 are reals: fields 4 to 7 are divided, in a register half
    // as wide, which the divider takes in half the time.
    const __m128 fields_4_to_7 = _mm256_cvtpd_ps(four_quotients(_mm512_extracti32x4_epi32(numbers, 1),
                                                                static_cast<__mmask8>(negative >> 4),
                                                                tables.divisors.data() + 4));
    const __m256 high = _mm512_cvtpd_ps(quotients(_mm512_extracti64x4_epi64(numbers, 1),
                                                  static_cast<__mmask8>(negative >> 8), tables.divisors.data() + 8));
    if (shape.fields < static_cast<std::int32_t>(shaped_fields)) {
        ShapedValues read;
        _mm256_mask_storeu_epi32(read.integers.data(), (1u << shaped_integers) - 1, _mm512_castsi512_si256(integers));
        _mm_storeh_pi(reinterpret_cast<__m64 *>(read.reals.data()), fields_4_to_7);
        _mm256_storeu_ps(read.reals.data() + 2, high);
        return store_shaped_values(read, shape.fields, values);
    }
    if (!integers_fit_int16(_mm512_castsi512_si128(integers), _mm512_extracti32x4_epi32(integers, 1)))
        return false;
    store_line_values(_mm256_castsi256_si128(_mm512_cvtepi32_epi16(integers)), fields_4_to_7,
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

// The bytes of one half that break the shape: of a class refused there, or not of a class the
// byte before it needs.
LEMI_TARGET_AVX512 inline __mmask64 half_differences(__m512i classes, __m512i classes_before, const std::uint8_t *refused,
                                                     const std::uint8_t *heeded_before)
{
    const __m512i heeded = _mm512_and_si512(classes_before, _mm512_loadu_si512(heeded_before));
    const __m512i needed = _mm512_permutexvar_epi8(heeded, _mm512_loadu_si512(classes_needed_after.data()));
    const __mmask64 unmet = _kandn_mask64(_mm512_test_epi8_mask(classes, needed), _mm512_test_epi8_mask(needed, needed));
    return _kor_mask64(_mm512_test_epi8_mask(classes, _mm512_loadu_si512(refused)), unmet);
}

// has_shape on the window in registers, a class bit per byte: every byte's class one the shape
// allows there, and one the class of the byte before it needs. The bytes before are the
// classes moved up by a byte, the head's last the tail's first.
LEMI_TARGET_AVX512 inline bool window_has_shape(const Avx512Tables &t, const Window &w)
{
    const __m512i low_classes = _mm512_loadu_si512(low_byte_classes.data());
    const __m512i head = byte_classes(w.head, low_classes);
    const __m512i tail = byte_classes(w.tail, low_classes);
    const __m512i byte_before = _mm512_loadu_si512(previous_byte.data());
    const __m512i head_before = _mm512_permutexvar_epi8(byte_before, head);
    const __m512i tail_before = _mm512_permutex2var_epi8(head, _mm512_loadu_si512(previous_byte.data() + 64), tail);
    const __mmask64 in_head = half_differences(head, head_before, t.refused_classes.data(), t.heeded_before.data());
    const __mmask64 in_tail =
        half_differences(tail, tail_before, t.refused_classes.data() + 64, t.heeded_before.data() + 64);
    return _kortestz_mask64_u8(in_head, in_tail) != 0;
}

LEMI_TARGET_AVX512 bool read_kept(const LineShape &shape, const LayoutTables &tables, const char *line,
                                  std::size_t length, Lemi424Values &values)
{
    if (!length_fits(shape, length))
        return false;
    const Window w = window_of(line);
    return window_has_shape(tables.avx512, w) && convert_window(shape, tables, w, values);
}

} // namespace

const LayoutPath avx512_layout_path{classify, prepare, convert, read_kept};

} // namespace lemi

#endif
