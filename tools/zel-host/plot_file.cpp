// Quick-look pictures: seven panels over one time axis. Each pixel column draws the range of
// the samples that fall into it, so a month of one-second data draws as fast as an hour, from a
// summary of bounded size that grows with the recording.
#include "common/civil_time.h"
#include "zel-host/drawing.h"
#include "zel-host/host_error.h"
#include "zel-host/output_file.h"
#include "zel-host/physical_units.h"
#include "zel-host/recording_files.h"
#include "zel-host/thousandths.h"

#include <cairo.h>
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zel_host {
namespace {

constexpr int width = 1400;
constexpr int panel_height = 110;
constexpr int top = 58;
constexpr int bottom = 46;
constexpr int left = 104;
constexpr int right = 20;
constexpr int plot_width = width - left - right;
constexpr double panel_padding = 6.0;

// The bounds mean something only when any is true.
struct Range {
    double low = 0.0;
    double high = 0.0;
    bool any = false;
};

struct Panel {
    double y0 = 0.0;
    double h = 0.0;
    Range range;

    // Cairo's y grows downwards, so the formula is turned over: high lands on y0 and low on y0 +
    // h. It divides by high - low, which is why channel_range widens a flat range.
    double y(double value) const { return y0 + h - (value - range.low) / (range.high - range.low) * h; }
};

// Maps seconds since the start to a column of the plot area.
struct TimeScale {
    // Both functions divide by it, so it must not be 0.
    std::int64_t span = 1; // seconds shown

    // A position in the picture: offset 0 gives 104, the left edge, and offset span gives 1380,
    // the right edge.
    double x(double offset) const { return left + offset / static_cast<double>(span) * plot_width; }
    // Counts from the left edge of the plot area, not of the picture. With a span of 12760
    // seconds, offset 25 gives 2.5 and so column 2; the last second would give 1276 and is clamped
    // to 1275.
    int column(std::int64_t offset) const
    {
        return std::clamp(static_cast<int>(static_cast<double>(offset) / static_cast<double>(span) * plot_width), 0,
                          plot_width - 1);
    }
};

// What one panel draws from: its channel's runs and the range of its finite values.
struct ChannelSeries {
    // A reference, so the summary must outlive the series.
    const ColumnSummary &summary;
    std::size_t channel;

    std::size_t size() const { return summary.runs().size(); }
    const ValueSpan &at(std::size_t k) const { return summary.runs()[k][channel]; }
    // The first second of run k: with runs 4 seconds wide, run 3 starts at second 12.
    std::int64_t second(std::size_t k) const { return static_cast<std::int64_t>(k) * summary.width(); }
};

Range channel_range(const ChannelSeries &series)
{
    const ValueSpan span = series.summary.range(static_cast<int>(series.channel));
    Range range{span.low, span.high, span.any};
    // Leaves 5 percent free at both ends, so 10 to 30 becomes 9 to 31. A channel that holds 5
    // throughout gets 4.5 to 5.5 and is drawn as a line across the middle.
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

// A sample with no neighbour to connect to: a small ring, so that it shows.
void mark_sample(cairo_t *cr, double x, double y)
{
    // Without a new sub-path cairo would draw a line from the last point of the trace to the start
    // of the ring.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, 2.5, 0.0, 2.0 * std::numbers::pi);
}

// Few samples, one per run: a line through every one, broken where a value is missing.
void trace_samples(cairo_t *cr, const ChannelSeries &series, const Panel &panel, const TimeScale &scale)
{
    // True when the run before had a value, so that the path has a point to draw a line from.
    bool drawing = false;
    for (std::size_t k = 0; k < series.size(); ++k) {
        const ValueSpan &sample = series.at(k);
        if (!sample.any) {
            drawing = false;
            continue;
        }
        const double x = scale.x(static_cast<double>(series.second(k)));
        const double y = panel.y(sample.last);
        // No value before and none after. For value, missing, value, value, the first is a ring,
        // the third starts a line and the fourth ends it. Looking one run ahead is needed because
        // a lone move_to leaves no ink.
        const bool alone = !drawing && (k + 1 == series.size() || !series.at(k + 1).any);
        if (alone)
            mark_sample(cr, x, y);
        else if (drawing)
            cairo_line_to(cr, x, y);
        else
            cairo_move_to(cr, x, y);
        drawing = true;
    }
}

// Many samples: per pixel column one stroke from its lowest to its highest value, each column
// starting where the previous one ended so that the trace stays connected. A run belongs to
// the column of its first second.
void trace_columns(cairo_t *cr, const ChannelSeries &series, const Panel &panel, const TimeScale &scale)
{
    // -1 stands for no column yet, which keeps stroke_column from drawing before the first value.
    int column = -1;
    double low = 0.0, high = 0.0, last = 0.0;
    auto stroke_column = [&] {
        if (column < 0)
            return;
        // The half puts the one-pixel line on the middle of the column instead of across two
        // columns.
        const double x = left + column + 0.5;
        cairo_move_to(cr, x, panel.y(low));
        // The extra half pixel gives a column whose values are all equal some length; a line of
        // length zero would not show.
        cairo_line_to(cr, x, panel.y(high) - 0.5);
    };
    for (std::size_t k = 0; k < series.size(); ++k) {
        const ValueSpan &run = series.at(k);
        if (!run.any)
            continue;
        const int c = scale.column(series.second(k));
        if (c != column) {
            stroke_column();
            // If the last column ended at 5 and this one starts with a run of 7 to 9, its stroke
            // reaches from 5 to 9 and meets the previous one. When a column was skipped nothing is
            // joined, so the hole stays visible.
            const bool adjacent = column >= 0 && c == column + 1;
            low = adjacent ? std::min<double>(last, run.low) : run.low;
            high = adjacent ? std::max<double>(last, run.high) : run.high;
            column = c;
        }
        low = std::min<double>(low, run.low);
        high = std::max<double>(high, run.high);
        last = run.last;
    }
    // A stroke is made only when the next column begins, so the last one is still due here.
    stroke_column();
}

int picture_height(std::size_t panels)
{
    return top + static_cast<int>(panels) * panel_height + bottom;
}

// The unit of a panel's values, and its value at the panel's edge as the label shows it.
struct PanelUnit {
    const ChannelView &channel;
    std::size_t index;
    bool physical;

    std::string name() const { return physical ? physical_unit(index) : delivered_unit(index, channel); }
    std::string label(double value) const
    {
        const float delivered = static_cast<float>(value);
        return physical ? thousandths(physical_value(delivered, index, channel))
                        : fmt::format("{:.6g}", delivered);
    }
};

void draw_panel(cairo_t *cr, const Recording &r, const ChannelSeries &series, const TimeScale &scale, bool physical)
{
    const ChannelView &info = r.header.channels[series.channel];
    const PanelUnit unit{info, series.channel, physical};
    const double y0 = top + static_cast<double>(series.channel) * panel_height;
    cairo_set_source_rgb(cr, 0.965, 0.965, 0.965);
    cairo_rectangle(cr, left, y0 + 2, plot_width, panel_height - 4);
    cairo_fill(cr);
    Panel panel{y0 + panel_padding, panel_height - 2 * panel_padding, channel_range(series)};
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    draw_text(cr, 10, y0 + panel_height / 2.0 + 2, info.name, 16, true);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    draw_text(cr, 10, y0 + panel_height / 2.0 + 18, unit.name(), 11);
    if (!panel.range.any) {
        draw_text(cr, left + 10, y0 + panel_height / 2.0, "no samples", 12);
        return;
    }
    draw_text(cr, 10, y0 + 16, unit.label(panel.range.high), 10);
    draw_text(cr, 10, y0 + panel_height - 8, unit.label(panel.range.low), 10);
    set_colour(cr, info.type);
    cairo_set_line_width(cr, 1.0);
    // Runs wider than a second arise only beyond the summary's room, long after a line through
    // every sample has become a column per pixel.
    if (r.samples <= plot_width && series.summary.width() == 1)
        trace_samples(cr, series, panel, scale);
    else
        trace_columns(cr, series, panel, scale);
    cairo_stroke(cr);
}

// Picks the smallest step that divides the span into at most 8 whole parts. For 3600 seconds, 300
// gives 12 and is too fine, while 600 gives 6 and is taken. Beyond the table the largest step is
// used, and the number of ticks grows with the span.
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

// Cuts the ISO text down to what changes between ticks: the date for steps of a day or more, month
// to minute when the span exceeds a day, otherwise the time of day, with seconds only for steps
// under a minute.
std::string tick_label(std::int64_t t, std::int64_t step, std::int64_t span)
{
    const std::string iso = lemi::tools::iso8601(t);
    if (step >= 86400)
        return iso.substr(0, 10);
    if (span > 86400)
        return iso.substr(5, 11);
    return step < 60 ? iso.substr(11, 8) : iso.substr(11, 5);
}

// The first multiple of step at or after start, before 1970 too.
std::int64_t first_tick(std::int64_t start, std::int64_t step)
{
    const std::int64_t past = start % step;
    return past == 0 ? start : start - past + (past > 0 ? step : 0);
}

void draw_time_axis(cairo_t *cr, std::int64_t start, const TimeScale &scale, std::size_t panels)
{
    const std::int64_t step = tick_step(scale.span);
    const double axis_y = top + static_cast<double>(panels) * panel_height + 4;
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    draw_text(cr, 10, axis_y + 16, "UTC", 11, true);
    cairo_set_line_width(cr, 1.0);
    for (std::int64_t t = first_tick(start, step); t <= start + scale.span; t += step) {
        const double x = std::round(scale.x(static_cast<double>(t - start))) + 0.5;
        cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.12);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, axis_y);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        draw_centred_text(cr, x, axis_y + 16, tick_label(t, step, scale.span), 11, width);
    }
}

std::string values_note(const Recording &r, bool physical)
{
    if (!physical)
        return "values as the plug-in delivered them";
    return r.electric_channels ? "B in nT, E in mV" : "B in nT; the files hold no E channels";
}

void draw_title(cairo_t *cr, const Recording &r, bool physical)
{
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    draw_text(cr, 10, 24, r.name, 17, true);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    draw_text(cr, 10, 44,
              fmt::format("station {}   {}   {} to {} UTC   {} samples, one per second   {}",
                          station_label(r.header.station), logger_name(r.header.format_code),
                          lemi::tools::iso8601(r.start), lemi::tools::iso8601(r.start + r.samples_offered - 1),
                          r.samples, values_note(r, physical)),
              12);
}

} // namespace

PlotWriter::PlotWriter(const std::filesystem::path &path, const Recording &, bool physical, bool force)
    : path_(path), file_(path_, force), physical_(physical)
{
}

void PlotWriter::add(const SampleRun &run)
{
    // Rows lie one after another with one float per channel, so row 2 begins 14 floats in when
    // there are seven; with first at 100 it belongs to second 102. The cast makes the product
    // wider than 32 bits.
    for (std::int32_t row = 0; row < run.count; ++row)
        summary_.add(run.first + row, run.rows + static_cast<std::ptrdiff_t>(row) * ZEL_CHANNEL_COUNT);
}

std::filesystem::path PlotWriter::finish(const Recording &recording)
{
    const std::size_t panels = channels_shown(recording, physical_);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, picture_height(panels)),
                    &cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), &cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
    cairo_paint(cr.get());
    const TimeScale scale{std::max<std::int64_t>(recording.samples_offered - 1, 1)};
    draw_title(cr.get(), recording, physical_);
    for (std::size_t channel = 0; channel < panels; ++channel)
        draw_panel(cr.get(), recording, {summary_, channel}, scale, physical_);
    draw_time_axis(cr.get(), recording.start, scale, panels);
    if (!write_png(cr.get(), surface.get(), file_))
        throw HostError("cannot draw " + path_.string());
    file_.commit();
    return path_;
}

// Call it only after the last picture, with no cairo object left alive. Cairo goes first because
// its font caches hold fontconfig objects, which must be released before FcFini.
void finish_plots()
{
    cairo_debug_reset_static_data();
    FcFini();
}

} // namespace zel_host
