/*
 * Renders station timelines into one PNG with cairo. The text column on the left is measured
 * first, since its width fixes where the time axis begins, and the resulting scale then turns
 * seconds into x positions for the title, rows and axis. A row is painted in layers: gaps, then
 * recording bars, then overlaps and markers, so later layers cover earlier ones. Ends of
 * recordings are inclusive seconds, while spans passed to the painting code end one second later,
 * which is why + 1 recurs. The cairo context carries the current colour between calls, so a colour
 * has to be set before the shape or text that needs it.
 */
#include "zel-host/timeline_picture.h"

#include "common/civil_time.h"
#include "zel-host/drawing.h"
#include "zel-host/host_error.h"
#include "zel-host/quantities.h"
#include "zel-host/station_timeline.h"
#include "zel-host/time_axis.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace zel_host {
namespace {

constexpr int width = 1400;
constexpr int top = 64;          // below the title
constexpr int row_height = 58;   // a lane for gap labels, the bars, a lane for overlap labels
// Splits the 58 pixels of a row: 0 to 22 for gap labels and markers, 22 to 40 for the bar, 40 to
// 58 for overlaps. The lowest text baseline, an overlap label, is at 22 + 18 + 16 = 56, so
// changing one of these heights means checking the offsets in draw_marks and draw_row_label.
constexpr int bar_top = 22;      // within the row
constexpr int bar_height = 18;
// Measured from the last row: axis line at 4, tick labels at 22, dates at 36, legend baseline at
// 62, which leaves 12 pixels at the bottom.
constexpr int below_rows = 74;   // the time axis and the legend
constexpr int right = 24;
constexpr double label_size = 10.0;
constexpr double tick_size = 11.0;

struct Colour {
    double r, g, b;
};

constexpr Colour recording_colours[] = {{0.16, 0.40, 0.70}, {0.36, 0.60, 0.88}};
constexpr Colour gap_colour{0.80, 0.10, 0.10};
constexpr Colour gap_fill{1.00, 0.84, 0.84};
constexpr Colour overlap_colour{0.93, 0.52, 0.05};
constexpr Colour text_colour{0.10, 0.10, 0.10};
constexpr Colour quiet_text{0.35, 0.35, 0.35};

void set_colour(cairo_t *cr, const Colour &c)
{
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// The time axis from the first sample to the end of the last second, with a little room on
// either side.
struct TimeScale {
    std::int64_t from = 0;
    std::int64_t to = 1;
    double left = 0.0;
    double pixels = 1.0;

    // Linear, and not clamped to the axis. With from 0, to 100, left 200 and pixels 1000, second
    // 25 lands at 450. The casts matter: dividing the integers would give 0 for nearly the whole
    // range. to must differ from from.
    double x(std::int64_t t) const { return left + static_cast<double>(t - from) / static_cast<double>(to - from) * pixels; }
};

// Needs at least one recording, because the search starts from front().
TimeScale time_scale(const std::vector<Recording> &recordings, double left)
{
    std::int64_t first = start_of(recordings.front());
    std::int64_t last = end_of(recordings.front()) + 1;
    for (const Recording &r : recordings) {
        first = std::min(first, start_of(r));
        last = std::max(last, end_of(r) + 1);
    }
    // Two percent of the span on either side, but at least a second: 100000 seconds get 2000, and
    // a single one-second recording gets 1, for an axis of 3 seconds.
    const std::int64_t room = std::max<std::int64_t>(1, (last - first) / 50);
    return {first - room, last + room, left, width - left - right};
}

struct Row {
    const StationTimeline &timeline;
    double y = 0.0; // top of the row
    double bar_y() const { return y + bar_top; }
};

std::string row_summary(const StationTimeline &t)
{
    // Positive seconds mean a gap, negative an overlap; a break of exactly 0 counts as neither,
    // and marked_breaks leaves it out as well.
    const auto gaps = std::count_if(t.breaks.begin(), t.breaks.end(), [](const RecordingBreak &b) { return b.seconds > 0; });
    const auto overlaps =
        std::count_if(t.breaks.begin(), t.breaks.end(), [](const RecordingBreak &b) { return b.seconds < 0; });
    return fmt::format("{} recording(s), {} gap(s), {} overlap(s)", t.recordings.size(), gaps, overlaps);
}

// Measures with the same texts, sizes and weights as draw_row_label; the two must change together
// or labels run into the axis. Labels start at x 10, so the added 24 leaves 14 pixels clear after
// the widest one.
double label_column(cairo_t *cr, const std::vector<StationTimeline> &timelines)
{
    double widest = 0.0;
    for (const StationTimeline &t : timelines)
        widest = std::max({widest, text_width(cr, t.station + "  ", 13.0, true) + text_width(cr, t.logger, 13.0),
                           text_width(cr, row_summary(t), label_size)});
    return std::ceil(widest) + 24.0;
}

void draw_row_label(cairo_t *cr, const Row &row)
{
    const double station_width = text_width(cr, row.timeline.station + "  ", 13.0, true);
    set_colour(cr, text_colour);
    draw_text(cr, 10, row.bar_y() + 13, row.timeline.station, 13.0, true);
    draw_text(cr, 10 + station_width, row.bar_y() + 13, row.timeline.logger, 13.0);
    set_colour(cr, quiet_text);
    draw_text(cr, 10, row.bar_y() + bar_height + 14, row_summary(row.timeline), label_size);
}

// A span of the row at least two pixels wide, so that a second shows on a month's axis.
void fill_span(cairo_t *cr, const TimeScale &scale, std::int64_t from, std::int64_t to, double y, double height)
{
    const double x0 = scale.x(from);
    // Widened to the right only, so the start of the span keeps its true place.
    const double w = std::max(scale.x(to) - x0, 2.0);
    cairo_rectangle(cr, x0, y, w, height);
    cairo_fill(cr);
}

void draw_bars(cairo_t *cr, const Row &row, const std::vector<Recording> &recordings, const TimeScale &scale)
{
    std::size_t k = 0;
    // The timeline holds indices into the full list of recordings, so the list passed here must be
    // the one the timelines were built from.
    for (const std::size_t i : row.timeline.recordings) {
        // Alternating shades keep two adjoining recordings apart where no gap separates them.
        set_colour(cr, recording_colours[k++ % 2]);
        fill_span(cr, scale, start_of(recordings[i]), end_of(recordings[i]) + 1, row.bar_y(), bar_height);
    }
}

// A small triangle pointing at the bar, above it (a gap) or below it (an overlap).
void draw_marker(cairo_t *cr, double x, double tip_y, double direction)
{
    // y grows downwards, so direction 1 puts the base 7 pixels above the tip and -1 puts it below.
    cairo_move_to(cr, x, tip_y);
    cairo_line_to(cr, x - 5, tip_y - 7 * direction);
    cairo_line_to(cr, x + 5, tip_y - 7 * direction);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Labels of one lane of a row, left to right, each centred over its mark where it stays clear
// of the one before and inside the time axis; a mark without room keeps no label.
class LabelLane {
  public:
    explicit LabelLane(const TimeScale &scale) : free_from_(scale.left), end_(scale.left + scale.pixels) {}

    // Marks have to arrive from left to right, since the free space only moves right. After a 60
    // pixel label centred at 100, the lane is free from 140. A like label centred at 150 would
    // start at 120, so it is pushed to 140 and drawn; one centred at 135 would start right of its
    // mark and is dropped. A dropped label takes no space, so the next may still fit.
    void place(cairo_t *cr, const std::string &text, double centre, double baseline)
    {
        const double w = text_width(cr, text, label_size);
        const double x = std::max(centre - w / 2.0, free_from_);
        if (x + w > end_ || x > centre)
            return;
        draw_text(cr, x, baseline, text, label_size);
        free_from_ = x + w + 10.0;
    }

  private:
    double free_from_;
    double end_;
};

// A break as the row marks it: the seconds between two recordings (a gap) or held by both (an
// overlap), up to the first second after them.
struct MarkedBreak {
    bool gap = false;
    std::int64_t from = 0;
    std::int64_t to = 0;
};

std::vector<MarkedBreak> marked_breaks(const StationTimeline &timeline, const std::vector<Recording> &recordings)
{
    std::vector<MarkedBreak> marks;
    for (const RecordingBreak &b : timeline.breaks)
        if (b.seconds != 0) {
            const BreakSpan span = break_span(b, recordings);
            // The end becomes exclusive: seconds 101 to 104 are stored as 101 to 105, so to - from
            // gives the true length of 4 for the label.
            marks.push_back({b.seconds > 0, span.from, span.to + 1});
        }
    return marks;
}

// Under the bars, so that a recording too short for its pixels still shows beside a long gap.
void draw_gaps(cairo_t *cr, const Row &row, const std::vector<MarkedBreak> &spans, const TimeScale &scale)
{
    for (const MarkedBreak &span : spans) {
        if (!span.gap)
            continue;
        set_colour(cr, gap_fill);
        fill_span(cr, scale, span.from, span.to, row.bar_y(), bar_height);
        set_colour(cr, gap_colour);
        fill_span(cr, scale, span.from, span.to, row.bar_y() + bar_height / 2.0 - 1.0, 2.0);
    }
}

// Over the bars: the overlaps, and for every break its mark and, where there is room, its label.
void draw_marks(cairo_t *cr, const Row &row, const std::vector<MarkedBreak> &spans, const TimeScale &scale)
{
    // Separate lanes, so a gap label never crowds out an overlap label.
    LabelLane above(scale), below(scale);
    for (const MarkedBreak &span : spans) {
        const double centre = (scale.x(span.from) + scale.x(span.to)) / 2.0;
        const std::string text = fmt::format("{} {}", span.gap ? "gap" : "overlap", duration_text(span.to - span.from));
        set_colour(cr, span.gap ? gap_colour : overlap_colour);
        if (span.gap) {
            draw_marker(cr, centre, row.bar_y() - 1.0, 1.0);
            above.place(cr, text, centre, row.y + 11);
        } else {
            // Inset by 4 pixels at top and bottom, so the bars beneath stay visible around the 10
            // pixel strip.
            fill_span(cr, scale, span.from, span.to, row.bar_y() + 4.0, bar_height - 8.0);
            draw_marker(cr, centre, row.bar_y() + bar_height + 1.0, -1.0);
            below.place(cr, text, centre, row.bar_y() + bar_height + 16);
        }
    }
}

void draw_axis(cairo_t *cr, const TimeScale &scale, double rows_top, double axis_y)
{
    // Must measure at the size the tick labels are drawn in, as time_ticks picks its step from
    // these widths.
    const auto label_width = [cr](const std::string &label) { return text_width(cr, label, tick_size); };
    cairo_set_line_width(cr, 1.0);
    set_colour(cr, quiet_text);
    cairo_move_to(cr, scale.left, axis_y + 0.5);
    cairo_line_to(cr, scale.left + scale.pixels, axis_y + 0.5);
    cairo_stroke(cr);
    draw_text(cr, 10, axis_y + 18, "UTC", tick_size, true);
    double date_free_from = 0.0;
    for (const AxisTick &tick : time_ticks(scale.from, scale.to, scale.pixels, 36.0, label_width)) {
        // Cairo centres a stroke on its coordinate, so the half pixel makes a one pixel line fill
        // a single column instead of blurring over two.
        const double x = std::round(scale.x(tick.at)) + 0.5;
        // Set anew for each tick because the texts below change the colour; nearly transparent,
        // since the line runs over the rows already drawn.
        cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.10);
        cairo_move_to(cr, x, rows_top);
        cairo_line_to(cr, x, axis_y + 5);
        cairo_stroke(cr);
        set_colour(cr, text_colour);
        draw_centred_text(cr, x, axis_y + 18, tick.label, tick_size, width);
        const double date_width = text_width(cr, tick.date, label_size);
        // A date is drawn only when it clears the previous one by 12 pixels. After a 60 pixel date
        // at x 200.5, the next of that width needs x of at least 272.5.
        if (!tick.date.empty() && x - date_width / 2.0 >= date_free_from) {
            set_colour(cr, quiet_text);
            draw_centred_text(cr, x, axis_y + 32, tick.date, label_size, width);
            date_free_from = x + date_width / 2.0 + 12.0;
        }
    }
}

// Laid out from the right margin leftwards, hence the reverse loop, which leaves the entries
// reading in their listed order. A 40 pixel text starts at 1336, its square covers 1318 to 1330,
// and the next text ends at 1296.
void draw_legend(cairo_t *cr, double y)
{
    struct Entry {
        const char *text;
        Colour colour;
    };
    const Entry entries[] = {{"recording", recording_colours[0]}, {"gap", gap_colour}, {"overlap", overlap_colour}};
    double x = width - right;
    for (auto entry = std::rbegin(entries); entry != std::rend(entries); ++entry) {
        x -= text_width(cr, entry->text, label_size + 1);
        set_colour(cr, quiet_text);
        draw_text(cr, x, y, entry->text, label_size + 1);
        x -= 18;
        set_colour(cr, entry->colour);
        cairo_rectangle(cr, x, y - 10, 12, 12);
        cairo_fill(cr);
        x -= 22;
    }
}

void draw_title(cairo_t *cr, const std::vector<Recording> &recordings, std::size_t rows, const TimeScale &scale)
{
    // Starting from the opposite ends of the padded scale lets any recording replace both values,
    // so the title shows the true times without the padding.
    std::int64_t first = scale.to;
    std::int64_t last = scale.from;
    for (const Recording &r : recordings) {
        first = std::min(first, start_of(r));
        last = std::max(last, end_of(r));
    }
    set_colour(cr, text_colour);
    draw_text(cr, 10, 26, fmt::format("Station timeline: {} recording(s) from {} logger(s)", recordings.size(), rows),
              17.0, true);
    set_colour(cr, quiet_text);
    draw_text(cr, 10, 46,
              fmt::format("{} to {} UTC, {}", lemi::tools::iso8601(first), lemi::tools::iso8601(last),
                          duration_text(last - first + 1)),
              12.0);
}

} // namespace

void TimelineFile::draw(const std::vector<Recording> &recordings)
{
    // Rows refer to these timelines without copying them, so the vector must outlive the loop
    // below.
    const std::vector<StationTimeline> timelines = station_timelines(recordings);
    const int height = top + static_cast<int>(timelines.size()) * row_height + below_rows;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), &cairo_surface_destroy);
    Context context(cairo_create(surface.get()), &cairo_destroy);
    cairo_t *cr = context.get();
    // A new RGB24 surface is black, so the white ground comes before anything else.
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    // The column width needs a context to measure text, so the scale can be made only after the
    // surface exists.
    const TimeScale scale = time_scale(recordings, label_column(cr, timelines));
    draw_title(cr, recordings, timelines.size(), scale);
    for (std::size_t k = 0; k < timelines.size(); ++k) {
        const Row row{timelines[k], static_cast<double>(top) + static_cast<double>(k) * row_height};
        // Every second row is tinted before its contents, which the rectangle would otherwise
        // cover.
        if (k % 2 == 1) {
            cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
            cairo_rectangle(cr, 0, row.y, width, row_height);
            cairo_fill(cr);
        }
        const std::vector<MarkedBreak> spans = marked_breaks(row.timeline, recordings);
        draw_row_label(cr, row);
        draw_gaps(cr, row, spans, scale);
        draw_bars(cr, row, recordings, scale);
        draw_marks(cr, row, spans, scale);
    }
    const double axis_y = top + static_cast<double>(timelines.size()) * row_height + 4.0;
    draw_axis(cr, scale, top, axis_y);
    draw_legend(cr, axis_y + 58);
    // The file is committed only after a successful write; a failure throws first.
    if (!write_png(cr, surface.get(), file_))
        throw HostError("cannot draw " + path_.string());
    file_.commit();
}

} // namespace zel_host
