#include "zel-host/json_report.h"

#include "common/civil_time.h"
#include "zel-host/quantities.h"
#include "zel-host/station_timeline.h"
#include "zel-host/utf8.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace zel_host {
namespace {

using Json = nlohmann::ordered_json;
using lemi::tools::iso8601;

// A text from outside zel-host (a file name, a status text): a JSON string when it is UTF-8,
// otherwise {"hex": its bytes as hexadecimal digits, "text": the same with every byte that is
// not UTF-8 shown as U+FFFD}, so that nothing is lost and the output stays valid.
Json text_value(const std::string &text)
{
    if (is_utf8(text))
        return text;
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 0xf];
    }
    const std::string readable = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    return Json{{"hex", hex}, {"text", Json::parse(readable)}};
}

// A float32 of the header block as its shortest decimal form, not as the double it widens to.
double float_value(float value)
{
    return std::stod(fmt::format("{}", value));
}

// Rounded as the tables show them, so that the JSON and the tables agree.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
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

Json file_json(const FileReport &f)
{
    Json file{{"index", f.index},
              {"file", text_value(f.file)},
              {"status", text_value(f.status)},
              {"outcome", outcome_name(f.outcome)}};
    if (f.outcome == FileOutcome::not_read)
        file["reason"] = f.reason;
    file["recording"] = f.recording;
    file["samples"] = f.samples;
    return file;
}

Json channel_json(const ChannelView &c)
{
    return {{"name", text_value(c.name)},
            {"type", c.type},
            {"component", c.component},
            {"factor", float_value(c.factor)},
            {"ratio", std::to_string(c.ratio_numerator) + "/" + std::to_string(c.ratio_denominator)},
            {"orientation", float_value(c.orientation)}};
}

Json recording_json(const Recording &r)
{
    const HeaderView &h = r.header;
    Json channels = Json::array();
    for (const ChannelView &channel : h.channels)
        channels.push_back(channel_json(channel));
    return {{"name", r.name},
            {"station", text_value(h.station)},
            {"logger", logger_name(h.format_code)},
            {"start", iso8601(start_of(r))},
            {"end", iso8601(end_of(r))},
            {"start_seconds", start_of(r)},
            {"samples", r.samples},
            {"duration_seconds", r.samples_offered},
            {"latitude_ddmm", h.latitude},
            {"latitude_deg", rounded(decimal_degrees(h.latitude), 6)},
            {"longitude_dddmm", h.longitude},
            {"longitude_deg", rounded(decimal_degrees(h.longitude), 6)},
            {"elevation_m", float_value(h.elevation)},
            {"blocks_refused", r.blocks_refused},
            {"channels", channels}};
}

Json break_json(const RecordingBreak &b, const std::vector<Recording> &recordings)
{
    return {{"kind", b.seconds > 0 ? "gap" : b.seconds < 0 ? "overlap" : "adjoining"},
            {"seconds", b.seconds < 0 ? -b.seconds : b.seconds},
            {"before", recordings[b.before].name},
            {"after", recordings[b.after].name}};
}

Json station_json(const StationTimeline &t, const std::vector<Recording> &recordings)
{
    Json names = Json::array();
    for (const std::size_t i : t.recordings)
        names.push_back(recordings[i].name);
    Json breaks = Json::array();
    for (const RecordingBreak &b : t.breaks)
        breaks.push_back(break_json(b, recordings));
    return {{"station", text_value(t.station)}, {"logger", t.logger}, {"recordings", names}, {"breaks", breaks}};
}

std::string result_name(const ImportLog &log)
{
    if (log.result != 0)
        return "aborted";
    if (log.stopped)
        return "stopped";
    if (log.recordings.empty())
        return "nothing imported";
    return files_not_read(log).empty() ? "finished" : "finished with files not read";
}

Json left_out_json(const LeftOut &reason)
{
    Json names = Json::array();
    for (const std::string &name : reason.first)
        names.push_back(text_value(name));
    return {{"why", reason.why}, {"hint", reason.hint}, {"count", reason.count}, {"first", names}};
}

} // namespace

std::string json_report(const ImportLog &log, const std::string &plugin_path, const std::string &folder)
{
    Json files = Json::array();
    for (const FileReport &f : log.files)
        files.push_back(file_json(f));
    Json recordings = Json::array();
    for (const Recording &r : log.recordings)
        recordings.push_back(recording_json(r));
    Json left_out = Json::array();
    for (const LeftOut &reason : log.left_out)
        left_out.push_back(left_out_json(reason));
    Json stations = Json::array();
    for (const StationTimeline &t : station_timelines(log.recordings))
        stations.push_back(station_json(t, log.recordings));
    const Json report{{"plugin", text_value(plugin_path)},
                      {"folder", text_value(folder)},
                      {"result", result_name(log)},
                      {"files_requested", log.files_requested},
                      {"files_planned", log.files_planned},
                      {"left_out", left_out},
                      {"files", files},
                      {"recordings", recordings},
                      {"stations", stations},
                      {"refused",
                       {{"headers", log.headers_refused},
                        {"sample_blocks", log.blocks_refused},
                        {"sample_blocks_discarded", log.blocks_discarded}}}};
    return report.dump(2) + "\n";
}

} // namespace zel_host
