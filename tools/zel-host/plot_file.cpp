// Quick-look pictures: seven panels over one time axis. Each pixel column draws the range of
// the samples that fall into it, so a month of one-second data draws as fast as an hour.
#include "common/civil_time.h"
#include "zel-host/host_error.h"
#include "zel-host/output_file.h"
#include "zel-host/recording_files.h"
#include "zel-host/row_clock.h"

#include <cairo.h>
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace zel_host {
namespace {

constexpr int width = 1400;
constexpr int panel_height = 110;
constexpr int top = 58;
constexpr int bottom = 46;
constexpr int left = 104;
constexpr int right = 20;
constexpr int height = top + ZEL_CHANNEL_COUNT * panel_height + bottom;
constexpr int plot_width = width - left - right;
constexpr double panel_padding = 6.0;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

struct Range {
    double low = 0.0;
    double high = 0.0;
    bool any = false;
};

struct Panel {
    double y0 = 0.0;
    double h = 0.0;
    Range range;

    double y(double value) const { return y0 + h - (value - range.low) / (range.high - range.low) * h; }
};

// Maps seconds since the start to a column of the plot area.
struct TimeScale {
    std::int64_t span = 1; // seconds shown

    double x(double offset) const { return left + offset / static_cast<double>(span) * plot_width; }
    int column(std::int64_t offset) const
    {
        return std::clamp(static_cast<int>(static_cast<double>(offset) / static_cast<double>(span) * plot_width), 0,
                          plot_width - 1);
    }
};

std::size_t row_count(const Recording &r)
{
    return r.rows.size() / ZEL_CHANNEL_COUNT;
}

float value_at(const Recording &r, std::size_t row, int channel)
{
    return r.rows[row * ZEL_CHANNEL_COUNT + static_cast<std::size_t>(channel)];
}

Range channel_range(const Recording &r, int channel)
{
    Range range;
    for (std::size_t row = 0; row < row_count(r); ++row) {
        const double v = value_at(r, row, channel);
        if (!std::isfinite(v))
            continue;
        range.low = range.any ? std::min(range.low, v) : v;
        range.high = range.any ? std::max(range.high, v) : v;
        range.any = true;
    }
    const double margin = range.high > range.low ? 0.05 * (range.high - range.low) : 0.5;
    range.low -= margin;
    range.high += margin;
    return range;
}

void set_colour(cairo_t *cr, int channel_type)
{
    if (channel_type == 2)
        cairo_set_source_rgb(cr, 0.05, 0.25, 0.55);
    else
        cairo_set_source_rgb(cr, 0.60, 0.15, 0.10);
}

// Few samples: a line through every one, broken where a value is missing.
void trace_samples(cairo_t *cr, const Recording &r, int channel, const Panel &panel, const TimeScale &scale)
{
    RowClock clock(r);
    bool drawing = false;
    std::int64_t previous = -2;
    for (std::size_t row = 0; row < row_count(r); ++row) {
        const std::int64_t offset = clock.offset(static_cast<std::int64_t>(row));
        const double v = value_at(r, row, channel);
        const bool connect = drawing && offset == previous + 1;
        if (!std::isfinite(v)) {
            drawing = false;
            continue;
        }
        if (connect)
            cairo_line_to(cr, scale.x(static_cast<double>(offset)), panel.y(v));
        else
            cairo_move_to(cr, scale.x(static_cast<double>(offset)), panel.y(v));
        drawing = true;
        previous = offset;
    }
}

// Many samples: per pixel column one stroke from its lowest to its highest value, each column
// starting where the previous one ended so that the trace stays connected.
void trace_columns(cairo_t *cr, const Recording &r, int channel, const Panel &panel, const TimeScale &scale)
{
    RowClock clock(r);
    int column = -1;
    double low = 0.0, high = 0.0, last = 0.0;
    auto stroke_column = [&] {
        if (column < 0)
            return;
        const double x = left + column + 0.5;
        cairo_move_to(cr, x, panel.y(low));
        cairo_line_to(cr, x, panel.y(high) - 0.5);
    };
    for (std::size_t row = 0; row < row_count(r); ++row) {
        const double v = value_at(r, row, channel);
        if (!std::isfinite(v))
            continue;
        const int c = scale.column(clock.offset(static_cast<std::int64_t>(row)));
        if (c != column) {
            stroke_column();
            const bool adjacent = column >= 0 && c == column + 1;
            low = adjacent ? std::min(last, v) : v;
            high = adjacent ? std::max(last, v) : v;
            column = c;
        }
        low = std::min(low, v);
        high = std::max(high, v);
        last = v;
    }
    stroke_column();
}

void draw_text(cairo_t *cr, double x, double y, const std::string &text, double size, bool bold = false)
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Centred on x, but kept inside the picture.
void draw_centred_text(cairo_t *cr, double x, double y, const std::string &text, double size)
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    const double x0 = std::clamp(x - extents.x_advance / 2.0, 2.0, width - extents.x_advance - 2.0);
    cairo_move_to(cr, x0, y);
    cairo_show_text(cr, text.c_str());
}

void draw_panel(cairo_t *cr, const Recording &r, int channel, const TimeScale &scale)
{
    const ChannelView &info = r.header.channels[static_cast<std::size_t>(channel)];
    const double y0 = top + channel * panel_height;
    cairo_set_source_rgb(cr, 0.965, 0.965, 0.965);
    cairo_rectangle(cr, left, y0 + 2, plot_width, panel_height - 4);
    cairo_fill(cr);
    Panel panel{y0 + panel_padding, panel_height - 2 * panel_padding, channel_range(r, channel)};
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    draw_text(cr, 10, y0 + panel_height / 2.0 + 6, info.name, 16, true);
    if (!panel.range.any) {
        draw_text(cr, left + 10, y0 + panel_height / 2.0, "no samples", 12);
        return;
    }
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    draw_text(cr, 10, y0 + 16, fmt::format("{:.6g}", panel.range.high), 10);
    draw_text(cr, 10, y0 + panel_height - 8, fmt::format("{:.6g}", panel.range.low), 10);
    set_colour(cr, info.type);
    cairo_set_line_width(cr, 1.0);
    if (row_count(r) <= static_cast<std::size_t>(plot_width))
        trace_samples(cr, r, channel, panel, scale);
    else
        trace_columns(cr, r, channel, panel, scale);
    cairo_stroke(cr);
}

std::int64_t tick_step(std::int64_t span)
{
    constexpr std::array<std::int64_t, 22> steps{1,    2,    5,     10,    15,    30,    60,    120,
                                                 300,  600,  900,   1800,  3600,  7200,  10800, 21600,
                                                 43200, 86400, 172800, 432000, 604800, 2592000};
    for (const std::int64_t step : steps)
        if (span / step <= 8)
            return step;
    return steps.back();
}

std::string tick_label(std::int64_t t, std::int64_t step, std::int64_t span)
{
    const std::string iso = lemi::tools::iso8601(t);
    if (step >= 86400)
        return iso.substr(0, 10);
    if (span > 86400)
        return iso.substr(5, 11);
    return step < 60 ? iso.substr(11, 8) : iso.substr(11, 5);
}

void draw_time_axis(cairo_t *cr, std::int64_t start, const TimeScale &scale)
{
    const std::int64_t step = tick_step(scale.span);
    const double axis_y = top + ZEL_CHANNEL_COUNT * panel_height + 4;
    cairo_set_line_width(cr, 1.0);
    for (std::int64_t t = (start + step - 1) / step * step; t <= start + scale.span; t += step) {
        const double x = std::round(scale.x(static_cast<double>(t - start))) + 0.5;
        cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.12);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, axis_y);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        draw_centred_text(cr, x, axis_y + 16, tick_label(t, step, scale.span), 11);
    }
}

void draw_title(cairo_t *cr, const Recording &r)
{
    const std::int64_t start = r.header.start_seconds;
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    draw_text(cr, 10, 24, r.name, 17, true);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    draw_text(cr, 10, 44,
              fmt::format("station {}   {}   {} to {}   {} samples, one per second   values as received", 
                          station_label(r.header.station), logger_name(r.header.format_code),
                          lemi::tools::iso8601(start), lemi::tools::iso8601(start + r.samples_offered - 1), r.samples),
              12);
}

cairo_status_t write_png_bytes(void *closure, const unsigned char *data, unsigned int length)
{
    static_cast<OutputFile *>(closure)->write(data, length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::filesystem::path write_plot_recording(const std::filesystem::path &folder, const Recording &recording, bool force)
{
    const std::filesystem::path path = folder / (recording.name + ".png");
    OutputFile out(path, force);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), &cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), &cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
    cairo_paint(cr.get());
    const TimeScale scale{std::max<std::int64_t>(recording.samples_offered - 1, 1)};
    draw_title(cr.get(), recording);
    for (int channel = 0; channel < ZEL_CHANNEL_COUNT; ++channel)
        draw_panel(cr.get(), recording, channel, scale);
    draw_time_axis(cr.get(), recording.header.start_seconds, scale);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_write_to_png_stream(surface.get(), &write_png_bytes, &out) != CAIRO_STATUS_SUCCESS)
        throw HostError("cannot draw " + path.string());
    out.commit();
    return path;
}

void finish_plots()
{
    cairo_debug_reset_static_data();
    FcFini();
}

} // namespace zel_host
