#include "zel-host/thousandths.h"

#include <cmath>
#include <cstdint>
#include <iterator>

namespace zel_host {
namespace {

// Below 2^53 every count of thousandths is exact in double.
constexpr double largest_exact = 9007199254740992.0;

// The value times 1000, rounded to a whole number as the exact product would round: the
// rounded product can land on a half that the exact one lies beside.
double thousandths_count(double value)
{
    const double product = value * 1000.0;
    const double lost = std::fma(value, 1000.0, -product);
    if (lost != 0.0 && std::fabs(product - std::trunc(product)) == 0.5)
        return lost > 0.0 ? std::ceil(product) : std::floor(product);
    return std::nearbyint(product);
}

} // namespace

void append_thousandths(fmt::memory_buffer &out, double value)
{
    const double count = thousandths_count(value);
    if (!(std::fabs(count) < largest_exact)) {
        fmt::format_to(std::back_inserter(out), "{:.3f}", value);
        return;
    }
    const auto magnitude = static_cast<std::uint64_t>(std::fabs(count));
    if (count < 0.0)
        out.push_back('-');
    const fmt::format_int whole(magnitude / 1000);
    out.append(whole.data(), whole.data() + whole.size());
    const auto fraction = static_cast<unsigned>(magnitude % 1000);
    const char digits[4] = {'.', static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                            static_cast<char>('0' + fraction % 10)};
    out.append(digits, digits + 4);
}

std::string thousandths(double value)
{
    fmt::memory_buffer text;
    append_thousandths(text, value);
    return fmt::to_string(text);
}

} // namespace zel_host
