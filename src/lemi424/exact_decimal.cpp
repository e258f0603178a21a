#include "lemi424/exact_decimal.h"

#include <array>
#include <bit>
#include <cstdint>

namespace lemi {

namespace {

// Enough digits for every point halfway between two doubles (at most 767 significant
// digits); digits beyond them only tell that the number is a little larger.
constexpr int max_digits = 800;
// The longest shift of one pass: 9 << 27, and the carries with it, stay within 32 bits.
constexpr int max_shift = 27;

struct Decimal {
    std::array<std::uint8_t, max_digits> digits{}; // 0 to 9, the most significant first
    int count = 0;                                  // digits held; the last one is not 0
    int point = 0;                                  // the value is 0.d1 d2 d3 ... times 10^point
    bool negative = false;
    bool truncated = false; // non-zero digits beyond the held ones
};

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_sign(char c) { return c == '+' || c == '-'; }

void trim(Decimal &d)
{
    while (d.count > 0 && d.digits[d.count - 1] == 0)
        --d.count;
    if (d.count == 0)
        d.point = 0;
}

void hold_digit(Decimal &d, int digit)
{
    if (d.count < max_digits)
        d.digits[d.count++] = static_cast<std::uint8_t>(digit);
    else if (digit != 0)
        d.truncated = true;
}

// The exponent is held within +-10^5, far beyond any number's reach, so that it cannot overflow.
int exponent_of(std::string_view number, std::size_t at)
{
    const bool negative = number[at] == '-';
    if (is_sign(number[at]))
        ++at;
    int exponent = 0;
    for (; at < number.size(); ++at)
        if (exponent < 100000)
            exponent = 10 * exponent + (number[at] - '0');
    return negative ? -exponent : exponent;
}

Decimal read_decimal(std::string_view number)
{
    Decimal d;
    std::size_t at = 0;
    if (is_sign(number[at]))
        d.negative = number[at++] == '-';
    bool after_point = false;
    for (; at < number.size() && (is_digit(number[at]) || number[at] == '.'); ++at) {
        if (number[at] == '.') {
            after_point = true;
            continue;
        }
        const int digit = number[at] - '0';
        if (digit == 0 && d.count == 0) {
            if (after_point)
                --d.point; // a leading zero after the point
            continue;
        }
        if (!after_point)
            ++d.point;
        hold_digit(d, digit);
    }
    if (at < number.size())
        d.point += exponent_of(number, at + 1);
    trim(d);
    return d;
}

// Divides by 2^k, 1 <= k <= max_shift.
void shift_right(Decimal &d, int k)
{
    int read = 0;
    int write = 0;
    std::uint32_t n = 0;
    // Enough leading digits for the first digit of the quotient.
    for (; (n >> k) == 0; ++read) {
        if (read >= d.count) {
            while ((n >> k) == 0) {
                n *= 10;
                ++read;
            }
            break;
        }
        n = 10 * n + d.digits[read];
    }
    d.point -= read - 1;
    const std::uint32_t mask = (std::uint32_t{1} << k) - 1;
    for (; read < d.count; ++read) {
        d.digits[write++] = static_cast<std::uint8_t>(n >> k);
        n = 10 * (n & mask) + d.digits[read];
    }
    for (; n > 0; n = 10 * (n & mask)) {
        const int digit = static_cast<int>(n >> k);
        if (write < max_digits)
            d.digits[write++] = static_cast<std::uint8_t>(digit);
        else if (digit != 0)
            d.truncated = true;
    }
    d.count = write;
    trim(d);
}

// What multiplying by 2^k does to the number of digits before the point: it gains the digits
// of 2^k, one fewer when the number's digits come before those of 5^k.
struct LeftShiftGain {
    int digits = 0;
    std::array<std::uint8_t, 20> five_power{}; // the digits of 5^k
    int five_power_digits = 0;
};

constexpr int digit_count(std::uint64_t n)
{
    int count = 1;
    for (; n >= 10; n /= 10)
        ++count;
    return count;
}

constexpr std::array<LeftShiftGain, max_shift + 1> left_shift_gains()
{
    std::array<LeftShiftGain, max_shift + 1> gains{};
    std::uint64_t five_power = 1;
    for (int k = 0; k <= max_shift; ++k, five_power *= 5) {
        LeftShiftGain &gain = gains[k];
        gain.digits = k == 0 ? 0 : digit_count(std::uint64_t{1} << k);
        gain.five_power_digits = digit_count(five_power);
        std::uint64_t rest = five_power;
        for (int i = gain.five_power_digits - 1; i >= 0; --i, rest /= 10)
            gain.five_power[i] = static_cast<std::uint8_t>(rest % 10);
    }
    return gains;
}

constexpr std::array<LeftShiftGain, max_shift + 1> gains = left_shift_gains();

bool digits_precede(const Decimal &d, const LeftShiftGain &gain)
{
    for (int i = 0; i < gain.five_power_digits; ++i) {
        if (i >= d.count)
            return true;
        if (d.digits[i] != gain.five_power[i])
            return d.digits[i] < gain.five_power[i];
    }
    return false;
}

void put_digit_at(Decimal &d, int at, std::uint32_t digit)
{
    if (at < max_digits)
        d.digits[at] = static_cast<std::uint8_t>(digit);
    else if (digit != 0)
        d.truncated = true;
}

// Multiplies by 2^k, 1 <= k <= max_shift, from the last digit to the first.
void shift_left(Decimal &d, int k)
{
    const LeftShiftGain &gain = gains[k];
    const int gained = digits_precede(d, gain) ? gain.digits - 1 : gain.digits;
    int write = d.count + gained;
    std::uint32_t n = 0;
    for (int read = d.count - 1; read >= 0; --read) {
        n += std::uint32_t{d.digits[read]} << k;
        put_digit_at(d, --write, n % 10);
        n /= 10;
    }
    for (; n > 0; n /= 10)
        put_digit_at(d, --write, n % 10);
    d.count = d.count + gained < max_digits ? d.count + gained : max_digits;
    d.point += gained;
    trim(d);
}

void shift(Decimal &d, int k)
{
    if (d.count == 0)
        return;
    for (; k > max_shift; k -= max_shift)
        shift_left(d, max_shift);
    for (; k < -max_shift; k += max_shift)
        shift_right(d, max_shift);
    if (k > 0)
        shift_left(d, k);
    else if (k < 0)
        shift_right(d, -k);
}

// Whether the digits from position `at` on round the ones before up: more than half, or
// exactly half and the digit before odd (ties to even).
bool rounds_up(const Decimal &d, int at)
{
    if (at < 0 || at >= d.count)
        return false;
    if (d.digits[at] == 5 && at + 1 == d.count)
        return d.truncated || (at > 0 && d.digits[at - 1] % 2 != 0);
    return d.digits[at] >= 5;
}

// The integer part, rounded; the number is below 2^54 here.
std::uint64_t rounded_integer(const Decimal &d)
{
    std::uint64_t n = 0;
    int i = 0;
    for (; i < d.point && i < d.count; ++i)
        n = 10 * n + d.digits[i];
    for (; i < d.point; ++i)
        n *= 10;
    return rounds_up(d, d.point) ? n + 1 : n;
}

struct BinaryFormat {
    int mantissa_bits; // stored, without the leading bit
    int exponent_bits;
    int bias; // the exponent of the smallest normal numbers, less one
};

constexpr BinaryFormat float_format{23, 8, -127};
constexpr BinaryFormat double_format{52, 11, -1023};

// The bits that take a decimal point from 0.1 .. 10^k to 0.5 .. 1.
constexpr std::array<int, 9> binary_steps{1, 3, 6, 9, 13, 16, 19, 23, 26};

int step_for(int decimal_point) { return decimal_point < 9 ? binary_steps[decimal_point] : max_shift; }

// The bits of the nearest value of the format; false when the number is too large for it.
bool binary_bits(Decimal &d, const BinaryFormat &format, std::uint64_t &bits)
{
    // Far beyond any double either way: too large, or a zero.
    constexpr int highest_point = 310;
    constexpr int lowest_point = -330;
    const int infinite_exponent = (1 << format.exponent_bits) - 1;
    if (d.point > highest_point)
        return false;
    int exponent = format.bias;
    std::uint64_t mantissa = 0;
    if (d.count > 0 && d.point >= lowest_point) {
        exponent = 0;
        // Scaled into 0.5 .. 1 (times 2^exponent).
        while (d.point > 0) {
            const int k = step_for(d.point);
            shift(d, -k);
            exponent += k;
        }
        while (d.point < 0 || (d.point == 0 && d.digits[0] < 5)) {
            const int k = step_for(-d.point);
            shift(d, k);
            exponent -= k;
        }
        // The format's numbers run from 1 to 2, and not below its smallest exponent.
        --exponent;
        if (exponent < format.bias + 1) {
            shift(d, -(format.bias + 1 - exponent));
            exponent = format.bias + 1;
        }
        if (exponent - format.bias >= infinite_exponent)
            return false;
        shift(d, 1 + format.mantissa_bits);
        mantissa = rounded_integer(d);
        // Rounding up may reach the next power of two.
        if (mantissa == std::uint64_t{2} << format.mantissa_bits) {
            mantissa >>= 1;
            if (++exponent - format.bias >= infinite_exponent)
                return false;
        }
        if ((mantissa & (std::uint64_t{1} << format.mantissa_bits)) == 0)
            exponent = format.bias; // a subnormal number
    }
    bits = (mantissa & ((std::uint64_t{1} << format.mantissa_bits) - 1)) |
           (static_cast<std::uint64_t>(exponent - format.bias) << format.mantissa_bits) |
           (std::uint64_t{d.negative} << (format.mantissa_bits + format.exponent_bits));
    return true;
}

template <typename Real, typename Bits>
bool round_to(std::string_view number, const BinaryFormat &format, Real &value)
{
    static_assert(sizeof(Real) == sizeof(Bits));
    Decimal d = read_decimal(number);
    std::uint64_t bits = 0;
    if (!binary_bits(d, format, bits))
        return false;
    value = std::bit_cast<Real>(static_cast<Bits>(bits));
    return true;
}

} // namespace

bool round_decimal(std::string_view number, float &value)
{
    return round_to<float, std::uint32_t>(number, float_format, value);
}

bool round_decimal(std::string_view number, double &value)
{
    return round_to<double, std::uint64_t>(number, double_format, value);
}

} // namespace lemi
