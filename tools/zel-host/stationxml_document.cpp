/*
 * Turns recordings into one StationXML text and writes it to a file. add reduces a recording to
 * its codes, times, position and channels and keeps that in a list; write sorts a copy of the list
 * by station and start, and the nested writers for network, station and channel append their lines
 * to one shared buffer. The grouping into stations relies on that sort. The file is opened once
 * the text is complete. Channels are kept as a span, so what seed_channels points to has to
 * outlive the document.
 */
#include "zel-host/stationxml_document.h"

#include "common/civil_time.h"
#include "zel-host/output_file.h"
#include "zel-host/physical_units.h"
#include "zel-host/quantities.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <iterator>
#include <string_view>

namespace zel_host {
namespace {

namespace fs = std::filesystem;

// Where the sensitivity holds: any frequency does for a unit given in itself; this one lies well
// below the Nyquist frequency of one sample a second.
constexpr double sensitivity_frequency = 0.1;

using Text = fmt::memory_buffer;

// Goes through the source once and appends to a new string, so the ampersand of a replacement is
// not itself replaced. An apostrophe stays as it is, which suits attributes set in double quotes.
std::string xml_text(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// The Z marks the time as UTC; without it an XML date-time names no zone.
std::string date_text(std::int64_t seconds)
{
    return lemi::tools::iso8601(seconds) + "Z";
}

// Indents by two blanks a level, so depth 3 gives six, and ends the line. Nothing is escaped here:
// free text goes through xml_text before it is passed in.
template <typename... Args> void line(Text &out, int depth, fmt::format_string<Args...> format, Args &&...args)
{
    out.append(std::string(2 * static_cast<std::size_t>(depth), ' '));
    fmt::format_to(std::back_inserter(out), format, std::forward<Args>(args)...);
    out.push_back('\n');
}

// Has to come before write_position, as the schema wants a comment ahead of the coordinates.
void write_no_position(Text &out, int depth, const char *which)
{
    line(out, depth, "<Comment>");
    line(out, depth + 1, "<Value>No position: {} (no GPS fix, or no position fields), so latitude, longitude and "
                         "elevation are given as 0.</Value>",
         which);
    line(out, depth, "</Comment>");
}

// The schema requires all three elements, so a missing position is written as zeros; the callers
// put the comment of write_no_position before them to tell these from a measured 0.
void write_position(Text &out, int depth, const std::optional<SitePosition> &position)
{
    const SitePosition at = position.value_or(SitePosition{});
    line(out, depth, "<Latitude>{}</Latitude>", at.latitude);
    line(out, depth, "<Longitude>{}</Longitude>", at.longitude);
    line(out, depth, "<Elevation>{}</Elevation>", at.elevation);
}

// One channel epoch spans the whole recording. The order of the elements is that of the schema, so
// a new one has to go in its place and not simply at the end.
void write_channel(Text &out, const DescribedRecording &recording, const SeedChannel &channel)
{
    line(out, 3, "<Channel code=\"{}\" locationCode=\"{}\" startDate=\"{}\" endDate=\"{}\">", channel.code,
         recording.streams.location, date_text(recording.start), date_text(recording.end));
    line(out, 4, "<Description>{}</Description>", channel.quantity);
    if (!recording.position)
        write_no_position(out, 4, "this recording gives none");
    write_position(out, 4, recording.position);
    line(out, 4, "<Depth>0</Depth>");
    line(out, 4, "<Azimuth>{}</Azimuth>", channel.azimuth);
    line(out, 4, "<Dip>{}</Dip>", channel.dip);
    line(out, 4, "<Type>GEOPHYSICAL</Type>");
    line(out, 4, "<SampleRate>1</SampleRate>");
    line(out, 4, "<DataLogger>");
    line(out, 5, "<Model>{}</Model>", xml_text(recording.logger));
    line(out, 4, "</DataLogger>");
    // Serves as both input and output unit, which is what makes a sensitivity of 1 true.
    const char *unit = physical_unit(channel.column);
    line(out, 4, "<Response>");
    line(out, 5, "<InstrumentSensitivity>");
    line(out, 6, "<Value>1</Value>");
    line(out, 6, "<Frequency>{}</Frequency>", sensitivity_frequency);
    line(out, 6, "<InputUnits>");
    line(out, 7, "<Name>{}</Name>", unit);
    line(out, 6, "</InputUnits>");
    line(out, 6, "<OutputUnits>");
    line(out, 7, "<Name>{}</Name>", unit);
    line(out, 6, "</OutputUnits>");
    line(out, 5, "</InstrumentSensitivity>");
    line(out, 4, "</Response>");
    line(out, 3, "</Channel>");
}

// From the first sample of the recordings to their last.
std::string epoch_attributes(std::span<const DescribedRecording> recordings)
{
    // Needs at least one recording, since front of an empty span is undefined; write_network
    // returns early for an empty list.
    std::int64_t start = recordings.front().start;
    std::int64_t end = recordings.front().end;
    // The ends are compared too, because the recording that starts last need not end last: 0 to
    // 100 and 10 to 50 give 0 to 100.
    for (const DescribedRecording &recording : recordings) {
        start = std::min(start, recording.start);
        end = std::max(end, recording.end);
    }
    return fmt::format("startDate=\"{}\" endDate=\"{}\"", date_text(start), date_text(end));
}

// The recordings of one station, in order of their start.
void write_station(Text &out, std::span<const DescribedRecording> recordings)
{
    // All recordings here share the station code, but the site name is taken from the earliest
    // one.
    const DescribedRecording &first = recordings.front();
    // The earliest recording with a position places the station; each channel still gets the
    // position of its own recording.
    const auto located = std::find_if(recordings.begin(), recordings.end(), [](const auto &r) { return r.position; });
    const std::optional<SitePosition> position = located != recordings.end() ? located->position : std::nullopt;
    line(out, 2, "<Station code=\"{}\" {}>", first.streams.station, epoch_attributes(recordings));
    if (!position)
        write_no_position(out, 3, "none of its recordings gives one");
    write_position(out, 3, position);
    line(out, 3, "<Site>");
    line(out, 4, "<Name>{}</Name>", xml_text(first.site));
    line(out, 3, "</Site>");
    for (const DescribedRecording &recording : recordings)
        for (const SeedChannel &channel : recording.channels)
            write_channel(out, recording, channel);
    line(out, 2, "</Station>");
}

// Takes its own copy, so the order in which recordings were added stays untouched in the document.
// The stable sort keeps that order for equal station and start.
std::vector<DescribedRecording> by_station_and_start(std::vector<DescribedRecording> recordings)
{
    std::stable_sort(recordings.begin(), recordings.end(), [](const auto &a, const auto &b) {
        return a.streams.station != b.streams.station ? a.streams.station < b.streams.station : a.start < b.start;
    });
    return recordings;
}

void write_network(Text &out, const std::string &network, const std::vector<DescribedRecording> &recordings)
{
    // Without recordings there is no time span to give, so the network element stands alone.
    if (recordings.empty()) {
        line(out, 1, "<Network code=\"{}\"/>", network);
        return;
    }
    line(out, 1, "<Network code=\"{}\" {}>", network, epoch_attributes(recordings));
    line(out, 2, "<Description>Magnetotelluric recordings of LEMI loggers</Description>");
    // Cuts the sorted list into runs of one station code: A, A, B gives a span of two and a span
    // of one. Unsorted input would write a station twice.
    for (auto from = recordings.begin(); from != recordings.end();) {
        const auto to = std::find_if(from, recordings.end(),
                                     [&](const auto &r) { return r.streams.station != from->streams.station; });
        write_station(out, std::span<const DescribedRecording>(&*from, static_cast<std::size_t>(to - from)));
        from = to;
    }
    line(out, 1, "</Network>");
}

} // namespace

std::optional<SitePosition> site_position(const HeaderView &header)
{
    // Tests the raw header values. A single zero, as on the equator, is still a position.
    if (header.latitude == 0.0 && header.longitude == 0.0 && header.elevation == 0.0f)
        return std::nullopt;
    // The range is checked after conversion to degrees. A value that is not a number fails the
    // comparisons and gives no position.
    const SitePosition position{decimal_degrees(header.latitude), decimal_degrees(header.longitude), header.elevation};
    const bool on_the_globe = position.latitude >= -90.0 && position.latitude < 90.0 && position.longitude >= -180.0 &&
                              position.longitude <= 180.0;
    return on_the_globe ? std::optional(position) : std::nullopt;
}

// A bare file name is given its folder, which the report of written files names.
StationXmlDocument::StationXmlDocument(const fs::path &path, const std::string &network, bool force)
    : path_(path.has_parent_path() ? path : fs::path(".") / path), network_(network), force_(force)
{
}

void StationXmlDocument::add(const Recording &recording, const StreamName &station)
{
    const HeaderView &header = recording.header;
    const std::int64_t start = recording.start;
    // At one sample a second, 60 samples from second 0 end at second 59. A recording without
    // samples ends at its start, so that the epoch does not end before it begins.
    recordings_.push_back({.streams = station,
                           .site = logger_name(header.format_code) + " station " + station_label(header.station),
                           .logger = logger_name(header.format_code),
                           .start = start,
                           .end = start + std::max<std::int64_t>(recording.samples_offered - 1, 0),
                           .position = site_position(header),
                           .channels = seed_channels(recording)});
}

fs::path StationXmlDocument::write() const
{
    // Builds everything before the file is touched, so an error while formatting leaves no file
    // begun.
    Text out;
    line(out, 0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    line(out, 0, "<FDSNStationXML xmlns=\"http://www.fdsn.org/xml/station/1\" schemaVersion=\"1.2\">");
    line(out, 1, "<Source>zel-host</Source>");
    line(out, 1, "<Module>zel-host {}</Module>", ZEL_HOST_VERSION);
    line(out, 1, "<Created>{}</Created>", date_text(std::time(nullptr)));
    write_network(out, network_, by_station_and_start(recordings_));
    line(out, 0, "</FDSNStationXML>");
    OutputFile file(path_, force_);
    file.write(out.data(), out.size());
    file.commit();
    return path_;
}

} // namespace zel_host
