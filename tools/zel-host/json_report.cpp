/*
 * Writes an import's log as one JSON document. The top level and its long lists go through a
 * JsonStream element by element, while the helpers build a small Json value for each element.
 * Files, stations and breaks refer to a recording by its name, looked up by index in the log's
 * list, so that list must be the one the indices were made for. Names and messages from outside
 * pass through text_value, and values that are absent become null.
 */
#include "zel-host/json_report.h"

#include "common/civil_time.h"
#include "zel-host/commands.h"
#include "zel-host/json_stream.h"
#include "zel-host/physical_units.h"
#include "zel-host/quantities.h"
#include "zel-host/station_timeline.h"
#include "zel-host/utf8.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace zel_host {
namespace {

using lemi::tools::iso8601;

// A text from outside zel-host (a file name, a status text): a JSON string when it is UTF-8,
// otherwise {"hex": its bytes as hexadecimal digits, "text": the same with every byte that is
// not UTF-8 shown as U+FFFD}, so that nothing is lost and the output stays valid.
Json text_value(const std::string &text)
{
    // The JSON library throws when it dumps a string that is not UTF-8, so only valid text may
    // pass unchanged.
    if (is_utf8(text))
        return text;
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text) {
        // A plain char may be negative and would then index before the digits; as unsigned, 0xe9
        // gives 14 and 9, so "e9".
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 0xf];
    }
    // The replacement happens only in dump, which also adds quotes and escapes; parsing the result
    // takes those off again.
    const std::string readable = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    return Json{{"hex", hex}, {"text", Json::parse(readable)}};
}

// A float32 of the header block as its shortest decimal form, not as the double it widens to.
double float_value(float value)
{
    // For example 0.1f widens to 0.10000000149..., but is formatted as "0.1" and read back as the
    // double 0.1.
    return std::stod(fmt::format("{}", value));
}

// Rounded as the tables show them, so that the JSON and the tables agree.
double rounded(double value, int decimals)
{
    // With 6 decimals 48.1234567 becomes 48123456.7, then 48123457, then 48.123457; halves go away
    // from zero.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

std::string utc(std::int64_t seconds)
{
    return iso8601(seconds) + "Z";
}

// A value the recording does not have is null, never a number standing in for it.
template <typename Value> Json or_null(bool present, const Value &value)
{
    // The value is computed by the caller even when it is not present, so callers must pass an
    // expression that is valid in both cases.
    return present ? Json(value) : Json(nullptr);
}

std::string outcome_name(FileOutcome outcome)
{
    switch (outcome) {
    case FileOutcome::new_recording:
        return "new recording";
    case FileOutcome::continued:
        return "continued";
    case FileOutcome::header_refused:
        return "header refused";
    case FileOutcome::not_read:
        break;
    }
    return "not read";
}

std::string part_start_name(const FilePart &part)
{
    // A part that only continued keeps "continued" even without a recording: the header was
    // refused where the part before it started, not here.
    if (part.recording < 0 && part.start != PartStart::continued)
        return "header refused";
    switch (part.start) {
    case PartStart::continued:
        return "continued";
    case PartStart::file_start:
        return "started";
    case PartStart::break_inside:
        break;
    }
    return "started at a break";
}

Json recording_name_of(int index, const std::vector<Recording> &recordings)
{
    // The index is tested a second time because the name is looked up before or_null runs, and -1
    // would read outside the list.
    return or_null(index >= 0, index >= 0 ? recordings[static_cast<std::size_t>(index)].name : std::string());
}

Json part_json(const FilePart &part, const std::vector<Recording> &recordings)
{
    // "from" is null only for samples that continued without a recording; a part whose header was
    // refused still tells where it began.
    return {{"name", recording_name_of(part.recording, recordings)},
            {"how", part_start_name(part)},
            {"from", or_null(part.recording >= 0 || part.start != PartStart::continued, utc(part.at))},
            {"samples", part.samples}};
}

Json break_json(const FilePart &part, const std::vector<Recording> &recordings)
{
    // With the last sample at second 100 and this part starting at 105, missing_seconds is 4;
    // starting at 100 it is -1, a second logged twice.
    return {{"at", utc(part.at)},
            {"at_seconds", part.at},
            {"missing_seconds", or_null(part.missing_seconds.has_value(), part.missing_seconds.value_or(0))},
            {"recording", recording_name_of(part.recording, recordings)}};
}

Json file_json(const FileReport &f, const std::vector<Recording> &recordings)
{
    Json file{{"index", f.index},
              {"file", text_value(f.file)},
              {"status", text_value(f.status)},
              {"outcome", outcome_name(f.outcome)}};
    // The member exists only for files not read, so a reader of the report has to look at the
    // outcome first.
    if (f.outcome == FileOutcome::not_read)
        file["reason"] = f.reason;
    // The recording of the first part only, null when the file has no parts; the full list follows
    // in "recordings".
    file["recording"] = recording_name_of(f.parts.empty() ? -1 : f.parts.front().recording, recordings);
    Json parts = Json::array();
    Json breaks = Json::array();
    for (const FilePart &part : f.parts) {
        parts.push_back(part_json(part, recordings));
        // A break is listed twice, as a part and here with the seconds missing before it.
        if (part.start == PartStart::break_inside)
            breaks.push_back(break_json(part, recordings));
    }
    file["recordings"] = parts;
    file["breaks"] = breaks;
    file["samples"] = f.samples;
    file["bytes"] = f.bytes;
    return file;
}

Json channel_json(const ChannelView &c, std::size_t index, bool recorded)
{
    // The ratio stays a text such as "1/3", which a decimal number could not hold exactly.
    // unit_per_delivered is what a delivered value of 1 amounts to in the channel's unit.
    return {{"name", text_value(c.name)},
            {"type", c.type},
            {"component", c.component},
            {"factor", float_value(c.factor)},
            {"ratio", std::to_string(c.ratio_numerator) + "/" + std::to_string(c.ratio_denominator)},
            {"orientation", float_value(c.orientation)},
            {"unit", physical_unit(index)},
            {"unit_per_delivered", physical_value(1.0f, index, c)},
            {"recorded", recorded}};
}

Json output_files(const Recording &r, const OutputFolders &folders)
{
    Json files = Json::array();
    // Each kind is one bit: outputs of 5 is 1 + 4 and lists the raw file and the plot.
    for (const OutputKind kind : {output_raw, output_csv, output_plot, output_mseed})
        if ((r.outputs & kind) != 0)
            files.push_back(text_value(output_path(folders, kind, r.name).string()));
    return files;
}

Json recording_json(const Recording &r, const OutputFolders &folders)
{
    const HeaderView &h = r.header;
    const bool position = has_position(h);
    Json channels = Json::array();
    // The channels below magnetic_channels count as recorded in any case; the others only if the
    // file held electric channels, as their zeros are otherwise no measurement.
    for (std::size_t k = 0; k < h.channels.size(); ++k)
        channels.push_back(channel_json(h.channels[k], k, k < magnetic_channels || r.electric_channels));
    // Accepted samples and duration differ once blocks are refused: 3600 offered with 60 of them
    // refused give 3540 samples and still 3600 seconds.
    return {{"name", r.name},
            {"station", text_value(h.station)},
            {"logger", logger_name(h.format_code)},
            {"start", utc(start_of(r))},
            {"end", utc(end_of(r))},
            {"start_seconds", start_of(r)},
            {"samples", r.samples},
            {"duration_seconds", r.samples_offered},
            {"latitude_ddmm", or_null(position, h.latitude)},
            {"latitude_deg", or_null(position, rounded(decimal_degrees(h.latitude), 6))},
            {"longitude_dddmm", or_null(position, h.longitude)},
            {"longitude_deg", or_null(position, rounded(decimal_degrees(h.longitude), 6))},
            {"elevation_m", or_null(position, float_value(h.elevation))},
            {"blocks_refused", r.blocks_refused},
            {"channels", channels},
            {"files", output_files(r, folders)}};
}

Json station_break_json(const RecordingBreak &b, const std::vector<Recording> &recordings)
{
    const BreakSpan span = break_span(b, recordings);
    // Recordings that adjoin have no seconds between them, so "from" and "to" are null.
    const bool any_seconds = b.seconds != 0;
    return {{"kind", b.seconds > 0 ? "gap" : b.seconds < 0 ? "overlap" : "adjoining"},
            {"seconds", span.length},
            {"from", or_null(any_seconds, utc(span.from))},
            {"to", or_null(any_seconds, utc(span.to))},
            {"before", recordings[b.before].name},
            {"after", recordings[b.after].name}};
}

// In the words of the exit status, which it always agrees with.
std::string result_name(const ImportLog &log, int exit_status)
{
    // Tested in the order in which the exit status is chosen, so a failed output hides an abort.
    // An import without recordings shares its status with files not read and must be told apart
    // before the last line.
    if (exit_status == exit_failed)
        return "output failed";
    if (log.result != 0)
        return "aborted";
    if (log.stopped)
        return "stopped";
    if (log.recordings.empty())
        return "nothing imported";
    return exit_status == exit_files_not_read ? "finished with files not read" : "finished";
}

Json path_json(const std::filesystem::path &path)
{
    // An empty path means that this output was not asked for or not made.
    return or_null(!path.empty(), text_value(path.string()));
}

Json outputs_json(const ReportContext &c)
{
    // The sum over all folders: 24 files in each of two folders give 48.
    int written = 0;
    for (const WrittenFolder &folder : c.outputs.written)
        written += folder.files;
    Json problems = Json::array();
    for (const std::string &problem : c.outputs.problems)
        problems.push_back(text_value(problem));
    return {{"bin_folder", path_json(c.folders.raw)},
            {"csv_folder", path_json(c.folders.csv)},
            {"png_folder", path_json(c.folders.plot)},
            {"mseed_folder", path_json(c.folders.mseed)},
            {"sds_root", path_json(c.folders.sds)},
            {"stationxml_file", path_json(c.folders.stationxml)},
            {"timeline_file", path_json(c.timeline)},
            {"values", c.folders.as_delivered ? "as delivered" : "B in nT, E in mV"},
            {"files_written", written},
            {"problems", problems},
            {"problems_lost", c.outputs.problems_lost}};
}

// A station's recordings and breaks are written one by one: a survey of a year of hourly
// files has thousands of them.
void write_station(JsonStream &out, const StationTimeline &t, const std::vector<Recording> &recordings)
{
    // Each array is closed before the next member of the station is opened; the last close ends
    // the station's object.
    out.open_object();
    out.member("station", text_value(t.station));
    out.member("logger", t.logger);
    out.open_array("recordings");
    for (const std::size_t i : t.recordings)
        out.element(recordings[i].name);
    out.close();
    out.open_array("breaks");
    for (const RecordingBreak &b : t.breaks)
        out.element(station_break_json(b, recordings));
    out.close();
    out.close();
}

Json left_out_json(const LeftOut &reason)
{
    // Only the names kept as examples; "count" may be larger than this list.
    Json names = Json::array();
    for (const std::string &name : reason.first)
        names.push_back(text_value(name));
    return {{"why", reason.why}, {"hint", reason.hint}, {"count", reason.count}, {"first", names}};
}

} // namespace

// The document's members come in the order of the calls, and each open needs its close before the
// level above goes on. The exit status is passed in, so that the report states the one the command
// returns.
void write_json_report(std::FILE *out, const ImportLog &log, const ReportContext &context)
{
    JsonStream report(out);
    report.open_object();
    report.member("plugin", text_value(context.plugin_path));
    report.member("folder", text_value(context.folder));
    report.member("result", result_name(log, context.exit_status));
    report.member("exit_status", context.exit_status);
    report.member("files_requested", log.files_requested);
    report.member("files_planned", log.files_planned);
    report.open_array("left_out");
    for (const LeftOut &reason : log.left_out)
        report.element(left_out_json(reason));
    report.close();
    report.open_array("files");
    for (const FileReport &file : log.files)
        report.element(file_json(file, log.recordings));
    report.close();
    report.open_array("recordings");
    for (const Recording &recording : log.recordings)
        report.element(recording_json(recording, context.folders));
    report.close();
    report.open_array("stations");
    // The timelines hold indices into log.recordings, so the same list goes along to name them.
    for (const StationTimeline &timeline : station_timelines(log.recordings))
        write_station(report, timeline, log.recordings);
    report.close();
    report.member("refused", {{"headers", log.headers_refused},
                              {"sample_blocks", log.blocks_refused},
                              {"sample_blocks_discarded", log.blocks_discarded}});
    report.member("outputs", outputs_json(context));
    report.open_array("warnings");
    for (const std::string &warning : log.warnings)
        report.element(text_value(warning));
    report.close();
    // The close before ended the warnings; this one ends the document's outer object.
    report.close();
}

} // namespace zel_host
