#include "zel-host/json_report.h"

#include "common/civil_time.h"
#include "zel-host/quantities.h"
#include "zel-host/station_timeline.h"

#include <fmt/format.h>

namespace zel_host {
namespace {

using lemi::tools::iso8601;

// A JSON string; bytes outside printable ASCII are escaped so the output stays valid UTF-8.
std::string quoted(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out += fmt::format("\\{}", c);
        else if (byte < 0x20 || byte >= 0x7f)
            out += fmt::format("\\u{:04x}", byte);
        else
            out += c;
    }
    return out + "\"";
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

std::string file_json(const FileReport &f)
{
    return fmt::format(R"({{"index": {}, "file": {}, "status": {}, "outcome": {}, "recording": {}, "samples": {}}})",
                       f.index, quoted(f.file), quoted(f.status), quoted(outcome_name(f.outcome)),
                       quoted(f.recording), f.samples);
}

std::string channel_json(const ChannelView &c)
{
    return fmt::format(R"({{"name": {}, "type": {}, "component": {}, "factor": {}, "ratio": "{}/{}", "orientation": {}}})",
                       quoted(c.name), c.type, c.component, c.factor, c.ratio_numerator, c.ratio_denominator,
                       c.orientation);
}

std::string recording_json(const Recording &r)
{
    const HeaderView &h = r.header;
    std::string channels;
    for (const ChannelView &channel : h.channels)
        channels += (channels.empty() ? "" : ",\n      ") + channel_json(channel);
    return fmt::format(
        R"({{"name": {}, "station": {}, "logger": {}, "start": {}, "end": {}, "start_seconds": {}, "samples": {}, )"
        R"("duration_seconds": {}, "latitude_ddmm": {}, "latitude_deg": {:.6f}, "longitude_dddmm": {}, )"
        R"("longitude_deg": {:.6f}, "elevation_m": {}, "blocks_refused": {},)"
        "\n     \"channels\": [\n      {}]}}",
        quoted(r.name), quoted(h.station), quoted(logger_name(h.format_code)), quoted(iso8601(start_of(r))),
        quoted(iso8601(end_of(r))), start_of(r), r.samples, r.samples_offered, h.latitude, decimal_degrees(h.latitude),
        h.longitude, decimal_degrees(h.longitude), h.elevation, r.blocks_refused, channels);
}

std::string break_json(const RecordingBreak &b, const std::vector<Recording> &recordings)
{
    return fmt::format(R"({{"kind": {}, "seconds": {}, "before": {}, "after": {}}})",
                       quoted(b.seconds > 0 ? "gap" : b.seconds < 0 ? "overlap" : "adjoining"),
                       b.seconds < 0 ? -b.seconds : b.seconds, quoted(recordings[b.before].name),
                       quoted(recordings[b.after].name));
}

std::string station_json(const StationTimeline &t, const std::vector<Recording> &recordings)
{
    std::string names;
    for (const std::size_t i : t.recordings)
        names += (names.empty() ? "" : ", ") + quoted(recordings[i].name);
    std::string breaks;
    for (const RecordingBreak &b : t.breaks)
        breaks += (breaks.empty() ? "" : ", ") + break_json(b, recordings);
    return fmt::format(R"({{"station": {}, "logger": {}, "recordings": [{}], "breaks": [{}]}})", quoted(t.station),
                       quoted(t.logger), names, breaks);
}

template <typename Items, typename Render>
std::string json_list(const Items &items, Render render)
{
    std::string out = "[";
    for (const auto &item : items)
        out += (out.size() > 1 ? ",\n    " : "\n    ") + render(item);
    return out + (out.size() > 1 ? "\n  ]" : "]");
}

} // namespace

std::string json_report(const ImportLog &log, const std::string &plugin_path, const std::string &folder)
{
    const std::string result = log.result != 0 ? "aborted" : log.stopped ? "stopped" : "finished";
    const auto timelines = station_timelines(log.recordings);
    return fmt::format("{{\n  \"plugin\": {},\n  \"folder\": {},\n  \"result\": {},\n  \"files_requested\": {},\n"
                       "  \"files\": {},\n  \"recordings\": {},\n  \"stations\": {},\n"
                       "  \"refused\": {{\"headers\": {}, \"sample_blocks\": {}, \"sample_blocks_discarded\": {}}}\n}}\n",
                       quoted(plugin_path), quoted(folder), quoted(result), log.files_requested,
                       json_list(log.files, file_json), json_list(log.recordings, recording_json),
                       json_list(timelines, [&](const StationTimeline &t) { return station_json(t, log.recordings); }),
                       log.headers_refused, log.blocks_refused, log.blocks_discarded);
}

} // namespace zel_host
