// Cases the fuzz targets found, each kept here in its smallest form.
#include <gtest/gtest.h>

#include <string_view>

#include "lemi424/line.h"

namespace lemi::test {
namespace {

// A real field beyond the quick conversion's reach (more than 9 digits, more than 8
// decimals) and an integer field beyond it (a point, more than 9 digits) are converted from
// the field itself, not from the one after it.
TEST(Regression, AFieldOutsideTheQuickConversionIsConvertedItself)
{
    struct Case {
        std::string_view line;
        bool converts;
        std::int16_t year;
        float bx;
        float by;
    };
    const Case cases[] = {
        {"2023 1 5 0 0 0 1.123456789 2 3 4 5", true, 2023, 1.123456789f, 2.0f},
        {"2023 1 5 0 0 0 1234567890123456 2 3 4 5", true, 2023, 1234567890123456.0f, 2.0f},
        {"2023 1 5 0 0 0 00000000000000000000000000000000000000000000000 2 3 4 5", true,
         2023, 0.0f, 2.0f},
        {"0000002023 1 5 0 0 0 1 2 3 4 5", true, 2023, 1.0f, 2.0f},
        {"2023.0 1 5 0 0 0 1 2 3 4 5", false, -1, -1.0f, -1.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Lemi424Values values;
        values.year = -1;
        values.bx = values.by = -1.0f;
        EXPECT_EQ(read_lemi424_values(c.line, values).ok(), c.converts);
        EXPECT_EQ(values.year, c.year);
        EXPECT_EQ(values.bx, c.bx);
        EXPECT_EQ(values.by, c.by);
    }
}

} // namespace
} // namespace lemi::test
