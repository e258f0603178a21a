// zel-host's station timeline: one picture, a row per station and logger, each recording a bar
// on one UTC axis, gaps and overlaps marked, with a readable number of ticks whether the survey
// lasts minutes or months.
#include "common/civil_time.h"
#include "lemi-synth/synth.h"
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <ostream>

namespace lemi::test {
namespace {

namespace fs = std::filesystem;

// The picture's layout: rows of 58 pixels from y = 64, the bar 22 to 40 pixels into its row,
// the time axis 4 pixels below the last row, 74 pixels below the rows in all.
constexpr int width = 1400;
// With three rows the picture is 64 + 3 * 58 + 74 = 312 pixels high. These values must agree with
// what the tool draws, as every pixel position in the tests is worked out from them.
constexpr int rows_top = 64;
constexpr int row_height = 58;
constexpr int bar_top = 22;
constexpr int bar_height = 18;
constexpr int below_rows = 74;

struct Rgb {
    int r, g, b;
};

// The two mark colours are far enough from each other, from white and from the bars' blues for
// pixels to be told apart by colour alone.
constexpr Rgb gap_fill{255, 214, 214};
constexpr Rgb overlap{237, 133, 13};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Owns the decoded picture through a unique_ptr that destroys the cairo surface, and answers
// questions about its pixels.
class Picture {
  public:
    explicit Picture(const fs::path &png)
        : surface_(cairo_image_surface_create_from_png(png.c_str()), &cairo_surface_destroy)
    {
        // cairo asks for a flush before the pixel data is read directly.
        cairo_surface_flush(surface_.get());
    }

    // cairo returns an error surface, not null, for a file it can't read, so the status must be
    // checked before pixels are fetched.
    bool loaded() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }

    // Rows are a stride apart, which may exceed 4 * width. cairo keeps each pixel as a 32-bit
    // number in native byte order, so on a little-endian machine blue comes first and red third. x
    // and y are not checked against the size.
    Rgb at(int x, int y) const
    {
        const unsigned char *p = cairo_image_surface_get_data(surface_.get()) +
                                 y * cairo_image_surface_get_stride(surface_.get()) + 4 * x;
        return {p[2], p[1], p[0]};
    }

    // Pixels of about this colour in the rows from y0 to y1.
    int count(const Rgb &colour, int y0, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width(); ++x) {
                const Rgb p = at(x, y);
                // The three channel differences together must stay below 12, so 250, 211, 211
                // still counts as the gap fill (5 + 3 + 3 = 11).
                n += std::abs(p.r - colour.r) + std::abs(p.g - colour.g) + std::abs(p.b - colour.b) < 12 ? 1 : 0;
            }
        return n;
    }

    // Pixels of the bars' blues in the rows from y0 to y1.
    int bar_pixels(int y0, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width(); ++x) {
                const Rgb p = at(x, y);
                // Asks for strong blue well above red, so any shade of the bars counts. White has
                // no difference, and the gap and overlap colours have more red than blue.
                n += p.b > 150 && p.b - p.r > 60 ? 1 : 0;
            }
        return n;
    }

    // Columns that differ from white along one line of pixels.
    int marked_columns(int y) const
    {
        int n = 0;
        for (int x = 0; x < width(); ++x) {
            const Rgb p = at(x, y);
            // Near-white, from 250 up in all three channels, counts as background.
            n += p.r < 250 || p.g < 250 || p.b < 250 ? 1 : 0;
        }
        return n;
    }

  private:
    Surface surface_;
};

struct SurveyFile {
    synth::Logger logger;
    int station;
    const char *start;
    std::int64_t seconds;
    const char *name; // nullptr: the logger's own
};

// Both values are checked in both directions: a mark that should be absent fails the test just
// like one that is missing.
struct RowMarks {
    bool gap;
    bool overlap;
};

struct TimelineCase {
    const char *name;
    std::vector<SurveyFile> files;
    std::vector<RowMarks> rows; // in the order of the stations' texts
};

void PrintTo(const TimelineCase &c, std::ostream *out)
{
    *out << c.name;
}

constexpr synth::Logger l417 = synth::Logger::lemi417;
constexpr synth::Logger l424 = synth::Logger::lemi424;

// Each span tests a different scale. In ten_minutes the LEMI-424 files share 08:03 to 08:04, and
// station 47 is silent from 08:02:56 to 08:05:00. In two_days the gap of ten minutes is under 5 of
// 1400 pixels. In three_months the overlap of half an hour is less than one pixel at true scale
// and must still be visible.
const TimelineCase timeline_cases[] = {
    {"ten_minutes",
     {{l424, 0, "2023-01-05T08:00:00", 240, nullptr},
      {l424, 0, "2023-01-05T08:03:00", 300, nullptr},
      {l417, 12, "2023-01-05T08:00:00", 600, nullptr},
      {l417, 47, "2023-01-05T08:00:00", 176, "L047_230105.b01"},
      {l417, 47, "2023-01-05T08:05:00", 304, "L047_230105.b02"}},
     {{false, true}, {false, false}, {true, false}}},
    {"two_days",
     {{l417, 11, "2023-01-05T08:00:00", 86400, "L011_230105.b01"},
      {l417, 11, "2023-01-06T08:10:00", 86400, "L011_230106.b02"},
      {l417, 12, "2023-01-05T08:00:00", 172800, nullptr}},
     {{true, false}, {false, false}}},
    {"three_months",
     {{l417, 30, "2023-01-01T00:00:00", 3600, "L030_230101.b01"},
      {l417, 30, "2023-02-10T00:00:00", 3600, "L030_230210.b02"},
      {l417, 30, "2023-03-31T00:00:00", 3600, "L030_230331.b03"},
      {l417, 31, "2023-02-01T00:00:00", 3600, "L031_230201.b01"},
      {l417, 31, "2023-02-01T00:30:00", 3600, "L031_230201.b02"}},
     {{true, false}, {false, true}}},
};

class ZelHostTimeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(ZelHostTimeline, ARowPerLoggerWithItsBarsGapsAndOverlapsOnOneAxis)
{
    const TimelineCase &c = GetParam();
    const TempDir dir;
    fs::create_directory(dir.path() / "in");
    for (const SurveyFile &f : c.files) {
        synth::LoggerFile file;
        file.logger = f.logger;
        file.station.number = f.station;
        // The optional is dereferenced unchecked, so the start texts in the table must be valid
        // ISO 8601.
        file.start = *tools::parse_iso8601(f.start);
        file.seconds = f.seconds;
        // Comes after the other fields because file_name is handed the file as filled in so far.
        file.name = f.name != nullptr ? f.name : synth::file_name(file);
        synth::write_recording_file(dir.path() / "in", file);
    }
    const fs::path png = dir.path() / "timeline.png";
    const ToolRun run = run_tool(ZEL_HOST_PATH, {"import", (dir.path() / "in").string(), "--timeline", png.string()});
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Drew the station timeline in " + png.string() + "\n"), std::string::npos) << run.out;

    const Picture picture(png);
    ASSERT_TRUE(picture.loaded());
    const int rows = static_cast<int>(c.rows.size());
    EXPECT_EQ(picture.width(), width);
    // Fatal, since the rows read below lie inside the picture only if its height is as expected.
    ASSERT_EQ(picture.height(), rows_top + rows * row_height + below_rows);
    for (int k = 0; k < rows; ++k) {
        // The second row's bar starts at 64 + 58 + 22 = 144 and ends before 162.
        const int bar = rows_top + k * row_height + bar_top;
        // Asks for 9 blue pixels only, because a recording of an hour in a survey of three months
        // is less than a pixel wide at true scale.
        EXPECT_GE(picture.bar_pixels(bar, bar + bar_height), bar_height / 2) << "row " << k;
        EXPECT_EQ(picture.count(gap_fill, bar, bar + bar_height) > 0, c.rows[k].gap) << "row " << k;
        EXPECT_EQ(picture.count(overlap, bar, bar + bar_height) > 0, c.rows[k].overlap) << "row " << k;
    }
    // Between the axis line and the labels only the ticks mark the picture: a few, not crowded.
    const int ticks = picture.marked_columns(rows_top + rows * row_height + 4 + 3);
    EXPECT_GE(ticks, 4);
    EXPECT_LE(ticks, 20);
    const int labels = rows_top + rows * row_height + 4 + 14;
    // Ten pixels lower, the line cuts through the label text, which must mark far more columns
    // than the ticks alone would.
    EXPECT_GT(picture.marked_columns(labels), 4 * ticks) << "the ticks have labels";
}

INSTANTIATE_TEST_SUITE_P(Spans, ZelHostTimeline, ::testing::ValuesIn(timeline_cases),
                         [](const ::testing::TestParamInfo<TimelineCase> &info) { return std::string(info.param.name); });

struct RefusalCase {
    const char *name;
    bool picture_exists;
    bool folder_empty;
    int exit_code;
    const char *message; // on stderr for status 2, on stdout otherwise
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

// An existing picture stops the tool with status 2, while an empty folder lets it run and end with
// status 3. The first message starts with a space because the picture's path stands before it.
const RefusalCase refusal_cases[] = {
    {"picture_in_the_way", true, false, 2, " exists; not overwritten (use --force)\n"},
    {"nothing_imported", false, true, 3, "No station timeline drawn: there is no recording.\n"},
};

class ZelHostTimelineRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ZelHostTimelineRefusal, SaysWhyThereIsNoPicture)
{
    const RefusalCase &c = GetParam();
    const TempDir dir;
    fs::create_directory(dir.path() / "in");
    // The case with a picture in the way gets a readable recording, so the refusal can't be due to
    // an empty survey.
    if (!c.folder_empty)
        dir.write("in/L012_230105.b01", lemi417_bytes({.station = 12, .start = {2023, 1, 5, 8, 0, 0}}));
    const fs::path png = dir.path() / "timeline.png";
    if (c.picture_exists)
        dir.write("timeline.png", "a picture kept");
    const ToolRun run = run_tool(ZEL_HOST_PATH, {"import", (dir.path() / "in").string(), "--timeline", png.string()});
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_NE((c.exit_code == 2 ? run.err : run.out).find(c.message), std::string::npos) << run.out << run.err;
    if (c.exit_code == 2) {
        // Empty stdout shows that the tool looked at the picture's path first, before any report
        // of imported files.
        EXPECT_EQ(run.out, "") << "refused before the import";
    }
    // The old file must still be there after the refusal, and an import without recordings must
    // not leave a picture behind.
    EXPECT_EQ(fs::exists(png), c.picture_exists);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZelHostTimelineRefusal, ::testing::ValuesIn(refusal_cases),
                         [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace lemi::test
