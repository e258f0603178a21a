/*
 * Formats an import's results as plain text: a line per file, a table of recordings, a summary per
 * station with its gaps and overlaps, and a closing statement. The functions return strings and
 * print nothing, so the caller decides where the text goes and in what order. Station figures come
 * from station_timelines, whose indexes are looked up in the same vector of recordings that was
 * passed to it.
 */
#include "zel-host/text_report.h"

#include "common/civil_time.h"
#include "zel-host/quantities.h"
#include "zel-host/station_timeline.h"
#include "zel-host/text_table.h"

#include <fmt/format.h>

namespace zel_host {
namespace {

using lemi::tools::iso8601;

std::string meaning(const FileReport &file)
{
    // Without a default label, compilers that check switches over enumerations can point out an
    // outcome added later. The case for unread files leaves the switch to reach the final return,
    // which also gives the function a result for a value outside the enumeration.
    switch (file.outcome) {
    case FileOutcome::new_recording:
        return "new recording";
    case FileOutcome::continued:
        return "continues " + file.recording;
    case FileOutcome::header_refused:
        return "header refused by the host";
    case FileOutcome::not_read:
        break;
    }
    return "not read: " + file.reason;
}

std::string electric_factors(const HeaderView &header)
{
    std::string text;
    // Starts at the fourth channel and puts a blank between factors but none before the first.
    // With three channels or fewer the text is empty.
    for (std::size_t k = 3; k < header.channels.size(); ++k)
        text += fmt::format("{}{:g}", text.empty() ? "" : " ", header.channels[k].factor);
    return text;
}

// The cells are matched to the headings in recordings_table by position alone, so a column added
// or moved here must be changed there too. The duration is taken from the samples offered, at one
// second each, and can differ from the sample count shown beside it.
std::vector<std::string> recording_row(const Recording &r)
{
    const HeaderView &h = r.header;
    return {r.name,
            station_label(h.station),
            logger_name(h.format_code),
            iso8601(start_of(r)),
            iso8601(end_of(r)),
            fmt::format("{}", r.samples),
            duration_text(r.samples_offered),
            fmt::format("{:.5f}", h.latitude),
            fmt::format("{:.6f}", decimal_degrees(h.latitude)),
            fmt::format("{:.5f}", h.longitude),
            fmt::format("{:.6f}", decimal_degrees(h.longitude)),
            fmt::format("{:.1f}", h.elevation),
            electric_factors(h)};
}

std::string break_line(const StationTimeline &t, const RecordingBreak &b, const std::vector<Recording> &recordings)
{
    const Recording &before = recordings[b.before];
    const Recording &after = recordings[b.after];
    // Handled first, because neither a gap nor an overlap of zero seconds has a first and last
    // second to print.
    if (b.seconds == 0)
        return fmt::format("  {} {}: {} and {} adjoin but are separate recordings\n", t.station, t.logger, before.name,
                           after.name);
    const bool gap = b.seconds > 0;
    // Both ends are inclusive. If the earlier recording ends at 159 and the later starts at 200,
    // the gap runs from 160 to 199, 40 s; if the later starts at 150, the overlap runs from 150 to
    // 159, 10 s.
    const std::int64_t from = gap ? end_of(before) + 1 : start_of(after);
    const std::int64_t to = gap ? start_of(after) - 1 : end_of(before);
    const std::int64_t length = gap ? b.seconds : -b.seconds;
    return fmt::format("  {} {}: {} of {} ({} s) from {} to {}, between {} and {}\n", t.station, t.logger,
                       gap ? "gap" : "overlap", duration_text(length), length, iso8601(from), iso8601(to), before.name,
                       after.name);
}

// Needs a timeline with at least one recording, since it takes the first and the last;
// station_timelines builds no empty ones. The cells follow the order of the headings in
// stations_report.
std::vector<std::string> station_row(const StationTimeline &t, const std::vector<Recording> &recordings)
{
    std::int64_t samples = 0;
    int gaps = 0;
    int overlaps = 0;
    // Adds up the recordings' own lengths, so gaps add nothing and seconds covered by two
    // recordings count twice.
    for (const std::size_t i : t.recordings)
        samples += recordings[i].samples_offered;
    // A break of zero seconds counts as neither a gap nor an overlap, though break_line still
    // reports it.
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

} // namespace

std::string file_line(const FileReport &file, std::size_t name_width, int total_files)
{
    // The inner braces take their width from the argument after the file name, so name_width must
    // directly follow it. Widths are minimums: a longer name is printed whole and pushes the rest
    // of its line to the right. The quotes are joined to the status beforehand so that the 26
    // columns include them.
    return fmt::format("{:>4}/{}  {:<{}}  {:<26}  {:>8} samples  {}\n", file.index, total_files,
                       file.file.empty() ? "?" : file.file, name_width, "\"" + file.status + "\"", file.samples,
                       meaning(file));
}

std::string recordings_table(const std::vector<Recording> &recordings)
{
    if (recordings.empty())
        return "No recordings.\n";
    std::vector<std::vector<std::string>> rows;
    for (const Recording &r : recordings)
        rows.push_back(recording_row(r));
    // Thirteen columns, in the order in which recording_row fills its cells.
    return fmt::format("Recordings ({})\n", recordings.size()) +
           render_table({{"name"},
                         {"station"},
                         {"logger"},
                         {"start"},
                         {"end"},
                         {"samples", true},
                         {"duration", true},
                         {"lat ddmm.mmmm", true},
                         {"lat deg", true},
                         {"lon dddmm.mmmm", true},
                         {"lon deg", true},
                         {"elev m", true},
                         {"E factors"}},
                        rows);
}

std::string stations_report(const std::vector<Recording> &recordings)
{
    const std::vector<StationTimeline> timelines = station_timelines(recordings);
    // Happens only when there are no recordings; the empty result leaves out the heading as well.
    if (timelines.empty())
        return "";
    std::vector<std::vector<std::string>> rows;
    // Break lines are gathered in the same pass as the rows but kept apart, because they go below
    // the finished table.
    std::string breaks;
    for (const StationTimeline &t : timelines) {
        rows.push_back(station_row(t, recordings));
        for (const RecordingBreak &b : t.breaks)
            breaks += break_line(t, b, recordings);
    }
    return "Stations\n" +
           render_table({{"station"}, {"logger"}, {"recordings", true}, {"from"}, {"to"}, {"recorded", true},
                         {"gaps", true}, {"overlaps", true}},
                        rows) +
           breaks;
}

// Puts warnings first, then the host's refusals, then one sentence on how the import ended,
// followed by the unread files where that applies.
std::string ending_report(const ImportLog &log)
{
    std::string text;
    for (const std::string &warning : log.warnings)
        text += "warning: " + warning + "\n";
    // One non-zero count is enough to print the line, which then shows all three, zeros included.
    if (log.headers_refused + log.blocks_refused + log.blocks_discarded > 0)
        text += fmt::format("Host refusals: {} header block(s) and {} sample block(s) as asked; {} sample block(s) "
                            "of refused recordings discarded.\n",
                            log.headers_refused, log.blocks_refused, log.blocks_discarded);
    // Converted to int so that the subtraction below is done in signed numbers.
    const int files_done = static_cast<int>(log.files.size());
    const std::vector<const FileReport *> unread = files_not_read(log);
    // The order sets the priority: a non-zero result is reported as an abort even if the stop flag
    // is set too. In the last case, 5 files in the log with 2 unread and 5 planned give "3 of 5
    // files read; 2 could not be read:".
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
    // Completes the sentence that ends in a colon. After an abort or a stop the list is left out,
    // and with nothing unread the loop adds nothing.
    if (log.result == 0 && !log.stopped)
        for (const FileReport *file : unread)
            text += fmt::format("  {}: {}\n", file->file, file->reason);
    return text;
}

} // namespace zel_host
