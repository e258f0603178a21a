// Values at three decimals as the CSV writes them: what "{:.3f}" would write, rounded from the
// exact value, also where the product by 1000 rounds onto a half.
#include "zel-host/thousandths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zel_host {
namespace {

struct Case {
    double value;
    const char *text;
};

const Case cases[] = {
    {23773.505, "23773.505"},
    {23773.50449999, "23773.504"},
    {-104.576, "-104.576"},
    {0.0625, "0.062"},   // a true half goes to the even thousandth
    {-0.0625, "-0.062"},
    {0.0025, "0.003"},   // the double nearest 0.0025 lies above the half, though its product is 2.5
    {0.0005, "0.001"},
    {-0.0001, "0.000"},  // no sign on a value that rounds to 0
    {0.0, "0.000"},
    {1e16, "10000000000000000.000"},
    {-1e20, "-100000000000000000000.000"},
    {std::numeric_limits<double>::infinity(), "inf"},
};

TEST(Thousandths, RoundsAsTheExactValueRounds)
{
    for (const Case &c : cases)
        EXPECT_EQ(thousandths(c.value), c.text) << c.value;
}

TEST(Thousandths, AgreesWithFmtOnEveryDeliveredMagneticValueOfAnOctave)
{
    // Every float32 from 256 to 512 nT / 90, as the plug-in delivers B between 23,040 and
    // 46,080 nT, back in nT.
    for (float delivered = 256.0f; delivered < 512.0f; delivered = std::nextafter(delivered, 1024.0f)) {
        const double nanotesla = static_cast<double>(delivered) * 90.0;
        ASSERT_EQ(thousandths(nanotesla), fmt::format("{:.3f}", nanotesla)) << delivered;
    }
}

} // namespace
} // namespace zel_host
