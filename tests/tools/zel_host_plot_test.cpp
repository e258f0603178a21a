// zel-host's pictures show every channel's trace, down to a recording of a single sample.
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <ostream>

namespace lemi::test {
namespace {

// The picture's layout: seven panels of 110 pixels stacked from y = 58, the traces in blue
// (magnetic) and red (electric) on grey, everything else in greys.
constexpr int panels_top = 58;
constexpr int panel_height = 110;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Greys have nearly equal components, so their spread stays small at any brightness, while a pixel
// such as 200, 60, 60 has a spread of 140 and counts as trace. The order of the three colour bytes
// makes no difference; the fourth byte is left out.
bool is_coloured(const unsigned char *pixel)
{
    // The braces pick the std::minmax overload that returns copies, so low and high do not refer
    // to temporaries.
    const auto [low, high] = std::minmax({pixel[0], pixel[1], pixel[2]});
    return high - low > 40;
}

// Per panel, the pixels of the trace.
std::vector<int> trace_pixels_per_panel(const std::string &png)
{
    const Surface surface(cairo_image_surface_create_from_png(png.c_str()), &cairo_surface_destroy);
    std::vector<int> counts(7, 0);
    // Cairo reports a missing or broken picture through the surface's status, not a null pointer.
    // The zeros returned then make the check of every panel fail.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return counts;
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface.get());
    const unsigned char *data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const int width = cairo_image_surface_get_width(surface.get());
    // Panel 0 covers rows 58 to 167 and panel 6 ends at row 827, so the picture must have at least
    // 828 rows. Rows are stepped by the stride, which may be larger than 4 bytes times the width.
    for (int panel = 0; panel < 7; ++panel)
        for (int y = panels_top + panel * panel_height; y < panels_top + (panel + 1) * panel_height; ++y)
            for (int x = 0; x < width; ++x)
                counts[static_cast<std::size_t>(panel)] += is_coloured(data + y * stride + 4 * x) ? 1 : 0;
    return counts;
}

struct PlotCase {
    const char *name;
    int lines;
};

void PrintTo(const PlotCase &c, std::ostream *out)
{
    *out << c.name;
}

class ZelHostPlot : public ::testing::TestWithParam<PlotCase> {};

TEST_P(ZelHostPlot, EveryPanelShowsItsTrace)
{
    const TempDir dir;
    dir.write("202301050800.TXT", lemi424_text({.start = {2023, 1, 5, 8, 0, 0}, .lines = GetParam().lines}));
    const std::string plot = (dir.path() / "png").string();
    const ToolRun run = run_tool(ZEL_HOST_PATH, {"import", dir.path().string(), "--plot", plot});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // The picture is named after the recording: station 0 and the start written into the fixture
    // above.
    const std::vector<int> pixels = trace_pixels_per_panel(plot + "/L424_0_20230105-080000.png");
    // The threshold is low enough for the mark of a single sample, yet a panel without a trace
    // fails.
    for (std::size_t panel = 0; panel < pixels.size(); ++panel)
        EXPECT_GE(pixels[panel], 4) << "panel " << panel + 1;
}

const PlotCase plot_cases[] = {
    {"one_sample", 1},
    {"two_samples", 2},
    {"a_line_through_every_sample", 600},
    {"a_column_per_pixel", 5000},
};

INSTANTIATE_TEST_SUITE_P(Recordings, ZelHostPlot, ::testing::ValuesIn(plot_cases),
                         [](const ::testing::TestParamInfo<PlotCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace lemi::test
