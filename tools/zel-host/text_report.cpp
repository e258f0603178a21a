/*
 * Turns the import log into text for a terminal. file_lines and ending_report return their text,
 * while the two table functions print to standard output, row by row through write_table. File
 * parts and timeline breaks refer to recordings by index, so the vector passed in has to be the
 * one those indexes were made for. The small helpers each make one phrase, or the cells of one row
 * in the order of the column titles.
 */
#include "zel-host/text_report.h"

#include "common/civil_time.h"
#include "zel-host/quantities.h"
#include "zel-host/station_timeline.h"
#include "zel-host/text_table.h"

#include <fmt/format.h>

#include <cstdio>

namespace zel_host {
namespace {

using lemi::tools::iso8601;

// Names the zone in running text; in tables the column titles do so.
std::string utc(std::int64_t seconds)
{
    return iso8601(seconds) + " UTC";
}

// A negative index stands for a part that has no recording, and must not reach the vector.
std::string recording_named(const FilePart &part, const std::vector<Recording> &recordings)
{
    return part.recording >= 0 ? recordings[static_cast<std::size_t>(part.recording)].name
                               : "a recording the host refused";
}

// For a continued file the first part tells which recording goes on, so parts must not be empty
// then. A file not read leaves the switch and gets its reason from the last line.
std::string meaning(const FileReport &file, const std::vector<Recording> &recordings)
{
    switch (file.outcome) {
    case FileOutcome::new_recording:
        return "new recording";
    case FileOutcome::continued:
        return "continues " + recording_named(file.parts.front(), recordings);
    case FileOutcome::header_refused:
        return "header refused by the host";
    case FileOutcome::not_read:
        break;
    }
    return "not read: " + file.reason;
}

// The sign carries the case: 5 gives "5 s missing", -3 gives "3 s logged twice". No value at all
// means that the difference is not known because samples before the break were refused.
std::string missing_text(const std::optional<std::int64_t> &missing)
{
    if (!missing)
        return "after samples the host refused";
    if (*missing > 0)
        return fmt::format("{} s missing", *missing);
    if (*missing < 0)
        return fmt::format("{} s logged twice", -*missing);
    return "no second missing";
}

// The sample count is that of the part after the break, not of the whole file.
std::string file_break_line(const FilePart &part, const std::vector<Recording> &recordings)
{
    const std::string started = part.recording >= 0 ? "new recording " + recording_named(part, recordings)
                                                    : std::string("header refused by the host");
    return fmt::format("        break at {}, {}: {} ({} samples)\n", utc(part.at), missing_text(part.missing_seconds),
                       started, part.samples);
}

// Needed where a file has several parts, since its line shows the total: with 3600 samples and a
// break after 1000, this adds "(1000 samples)", and the later parts are counted on their break
// lines.
std::string first_part_samples(const FileReport &file)
{
    const bool split = file.parts.size() > 1 && file.outcome != FileOutcome::not_read;
    return split ? fmt::format(" ({} samples)", file.parts.front().samples) : "";
}

// Starts at index 3, the first electric channel. Factors are parted by one blank and written
// without trailing zeros, such as "1 0.5".
std::string electric_factors(const HeaderView &header)
{
    std::string text;
    for (std::size_t k = 3; k < header.channels.size(); ++k)
        text += fmt::format("{}{:g}", text.empty() ? "" : " ", header.channels[k].factor);
    return text;
}

// Returns five cells in either case, so that the column after them keeps its place. Latitude and
// longitude appear as logged and in degrees: 4930.5 is 49 degrees 30.5 minutes, or 49.508333.
std::vector<std::string> position_cells(const HeaderView &h)
{
    if (!has_position(h))
        return {"no fix", "-", "-", "-", "-"};
    return {fmt::format("{:.5f}", h.latitude), fmt::format("{:.6f}", decimal_degrees(h.latitude)),
            fmt::format("{:.5f}", h.longitude), fmt::format("{:.6f}", decimal_degrees(h.longitude)),
            fmt::format("{:.1f}", h.elevation)};
}

// The thirteen cells match the titles in print_recordings_table; a change to one needs the same
// change there. The duration comes from the samples offered, one second each, whereas the cell
// before it shows the samples field.
std::vector<std::string> recording_row(const Recording &r)
{
    const HeaderView &h = r.header;
    std::vector<std::string> row{r.name,
                                 station_label(h.station),
                                 logger_name(h.format_code),
                                 iso8601(start_of(r)),
                                 iso8601(end_of(r)),
                                 fmt::format("{}", r.samples),
                                 duration_text(r.samples_offered)};
    for (std::string &cell : position_cells(h))
        row.push_back(std::move(cell));
    row.push_back(r.electric_channels ? electric_factors(h) : "no E channels");
    return row;
}

std::string break_line(const StationTimeline &t, const RecordingBreak &b, const std::vector<Recording> &recordings)
{
    const Recording &before = recordings[b.before];
    const Recording &after = recordings[b.after];
    // Handled first, as a break of 0 seconds has no span to print.
    if (b.seconds == 0)
        return fmt::format("  {} {}: {} and {} adjoin but are separate recordings\n", t.station, t.logger, before.name,
                           after.name);
    // Both ends belong to the span: a gap of 10 s from 12:00:00 is shown as ending at 12:00:09.
    const BreakSpan span = break_span(b, recordings);
    return fmt::format("  {} {}: {} of {} ({} s) from {} to {}, between {} and {}\n", t.station, t.logger,
                       b.seconds > 0 ? "gap" : "overlap", duration_text(span.length), span.length, iso8601(span.from),
                       utc(span.to), before.name, after.name);
}

// Needs a timeline with at least one recording, because it reads the first and the last. Its eight
// cells follow the titles in print_stations_report.
std::vector<std::string> station_row(const StationTimeline &t, const std::vector<Recording> &recordings)
{
    std::int64_t samples = 0;
    int gaps = 0;
    int overlaps = 0;
    // Each sample counts as one second, so seconds held by two overlapping recordings count twice.
    for (const std::size_t i : t.recordings)
        samples += recordings[i].samples_offered;
    // A break of 0 seconds counts neither as a gap nor as an overlap.
    for (const RecordingBreak &b : t.breaks) {
        gaps += b.seconds > 0 ? 1 : 0;
        overlaps += b.seconds < 0 ? 1 : 0;
    }
    return {t.station,
            t.logger,
            fmt::format("{}", t.recordings.size()),
            iso8601(start_of(recordings[t.recordings.front()])),
            iso8601(end_of(recordings[t.recordings.back()])),
            duration_text(samples),
            fmt::format("{}", gaps),
            fmt::format("{}", overlaps)};
}

// The text is not used as a format, so a percent sign in a file name prints as it is. No newline
// is added; the lines bring their own.
void print_line(const std::string &line)
{
    std::fputs(line.c_str(), stdout);
}

} // namespace

std::string file_lines(const FileReport &file, const std::vector<Recording> &recordings, std::size_t name_width,
                       int total_files)
{
    // The inner braces take name_width as the width of the file name, which is why it follows the
    // name among the arguments.
    std::string text = fmt::format("{:>4}/{}  {:<{}}  {:<26}  {:>8} samples  {}{}\n", file.index, total_files,
                                   file.file.empty() ? "?" : file.file, name_width, "\"" + file.status + "\"",
                                   file.samples, meaning(file, recordings), first_part_samples(file));
    for (const FilePart &part : file.parts)
        if (part.start == PartStart::break_inside)
            text += file_break_line(part, recordings);
    return text;
}

void print_recordings_table(const std::vector<Recording> &recordings)
{
    if (recordings.empty()) {
        print_line("No recordings.\n");
        return;
    }
    print_line(fmt::format("Recordings ({})\n", recordings.size()));
    // Rows are made on demand, and twice each, so recording_row has to give the same cells both
    // times.
    write_table({{"name"},
                 {"station"},
                 {"logger"},
                 {"start UTC"},
                 {"end UTC"},
                 {"samples", true},
                 {"duration", true},
                 {"lat ddmm.mmmm", true},
                 {"lat deg", true},
                 {"lon dddmm.mmmm", true},
                 {"lon deg", true},
                 {"elev m", true},
                 {"E factors"}},
                recordings.size(), [&](std::size_t k) { return recording_row(recordings[k]); }, &print_line);
}

void print_stations_report(const std::vector<Recording> &recordings)
{
    const std::vector<StationTimeline> timelines = station_timelines(recordings);
    if (timelines.empty())
        return;
    print_line("Stations\n");
    write_table({{"station"}, {"logger"}, {"recordings", true}, {"from UTC"}, {"to UTC"}, {"recorded", true},
                 {"gaps", true}, {"overlaps", true}},
                timelines.size(), [&](std::size_t k) { return station_row(timelines[k], recordings); }, &print_line);
    // The breaks follow the table in the order of its rows.
    for (const StationTimeline &t : timelines)
        for (const RecordingBreak &b : t.breaks)
            print_line(break_line(t, b, recordings));
}

std::string ending_report(const ImportLog &log)
{
    std::string text;
    for (const std::string &warning : log.warnings)
        text += "warning: " + warning + "\n";
    // Left out when nothing was refused or discarded.
    if (log.headers_refused + log.blocks_refused + log.blocks_discarded > 0)
        text += fmt::format("Host refusals: {} header block(s) and {} sample block(s) as asked; {} sample block(s) "
                            "of refused recordings discarded.\n",
                            log.headers_refused, log.blocks_refused, log.blocks_discarded);
    const int files_done = static_cast<int>(log.files.size());
    const std::vector<const FileReport *> unread = files_not_read(log);
    // The order decides which ending is told: a result other than 0 wins over a stop, and both win
    // over unread files. With 10 files planned and done, 2 of them unread, the last case says "8
    // of 10 files read; 2 could not be read:".
    if (log.result != 0)
        text += fmt::format("Import aborted by the plug-in after the host refused data: {} of {} files read.\n",
                            files_done, log.files_planned);
    else if (log.stopped)
        text += fmt::format("Import stopped by the host after {} of {} files.\n", files_done, log.files_planned);
    else if (unread.empty())
        text += fmt::format("Import finished: {} files read.\n", files_done);
    else
        text += fmt::format("Import finished: {} of {} files read; {} could not be read:\n",
                            files_done - static_cast<int>(unread.size()), log.files_planned, unread.size());
    // The same condition as for the finished endings, so the list appears just below the line that
    // announces it.
    if (log.result == 0 && !log.stopped)
        for (const FileReport *file : unread)
            text += fmt::format("  {}: {}\n", file->file, file->reason);
    return text;
}

} // namespace zel_host
