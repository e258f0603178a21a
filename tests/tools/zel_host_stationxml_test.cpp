// zel-host's StationXML document: valid against the FDSN schema, with the stations, positions,
// epochs and channels the recordings have. xmllint validates it and reads it back.
#include "lemi-synth/synth.h"
#include "zel/little_endian.h"
#include "support/temp_dir.h"
#include "tools/example_folder.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <sstream>

namespace lemi::test {
namespace {

namespace fs = std::filesystem;

// Imports synthetic surveys with zel-host, then examines the StationXML document it writes through
// xmllint alone, first for validity and then value by value. Tests give short paths such as
// Network/Station; xpath_of turns them into XPath, query runs it, and text_of and count_of convert
// the answer. Expected values come from the generated loggers or, for the damaged LEMI-424 file,
// from the recordings the plug-in returns. The document must have been written before a query can
// read it.
constexpr std::int64_t eight_o_clock = 1672905600; // 2023-01-05T08:00:00

void expect_valid(const fs::path &document)
{
    // ASSERT leaves only this helper, so a caller carries on with its own checks after a missing
    // schema has been reported.
    ASSERT_TRUE(fs::exists(ZEL_STATIONXML_SCHEMA))
        << "the FDSN StationXML schema is not at " << ZEL_STATIONXML_SCHEMA << " (set ZEL_STATIONXML_SCHEMA)";
    const ToolRun run = run_tool(ZEL_XMLLINT, {"--noout", "--schema", ZEL_STATIONXML_SCHEMA, document.string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // xmllint prints its verdict on stderr, also when the document is valid, hence run.err here.
    EXPECT_NE(run.err.find("validates"), std::string::npos) << run.err;
}

// "Network/Station[@code='12']/Latitude" as an XPath that ignores the document's namespace; a
// step "@name" is an attribute.
std::string xpath_of(const std::string &steps)
{
    // XPath 1.0 matches an unprefixed name only with elements in no namespace, so each element is
    // matched by local-name() instead.
    std::string path = "/*[local-name()='FDSNStationXML']";
    std::istringstream in(steps);
    // The text is split at every slash, so a predicate must not contain one. An empty step would
    // break step.front(), so paths have no leading or doubled slash.
    for (std::string step; std::getline(in, step, '/');) {
        if (step.front() == '@') {
            path += "/" + step;
            continue;
        }
        const std::size_t predicate = step.find('[');
        path += "/*[local-name()='" + step.substr(0, predicate) + "']";
        if (predicate != std::string::npos)
            path += step.substr(predicate);
    }
    return path;
}

std::string query(const fs::path &document, const std::string &function, const std::string &steps)
{
    const ToolRun run = run_tool(ZEL_XMLLINT, {"--xpath", function + "(" + xpath_of(steps) + ")", document.string()});
    EXPECT_EQ(run.exit_code, 0) << function << "(" << steps << "): " << run.err;
    // Drops the line ends xmllint adds. If nothing else was printed, find_last_not_of gives npos,
    // npos + 1 wraps to 0 and the result is empty.
    return run.out.substr(0, run.out.find_last_not_of('\n') + 1);
}

// XPath's string() takes the first matching node in document order and gives an empty text when
// none matches, so a missing element shows up as a failed comparison.
std::string text_of(const fs::path &document, const std::string &steps)
{
    return query(document, "string", steps);
}

int count_of(const fs::path &document, const std::string &steps)
{
    // A query that printed nothing makes stoi throw, which ends the test as failed.
    return std::stoi(query(document, "count", steps));
}

// Splits degrees and minutes written as one number: 4837.5 gives whole = 48 and 37.5 minutes, so
// 48 + 37.5 / 60 = 48.625. It holds for values from zero up, as floor would round a negative one
// away from zero.
double degrees_of(double degrees_and_minutes)
{
    const double whole = std::floor(degrees_and_minutes / 100.0);
    return whole + (degrees_and_minutes - 100.0 * whole) / 60.0;
}

TEST(ZelHostStationXml, TheExamplesDocumentValidatesAndDescribesEveryRecording)
{
    const ExampleFolder examples;
    const TempDir out;
    const fs::path document = out.path() / "st.xml";
    const ToolRun run = run_tool(ZEL_HOST_PATH, {"import", examples.dir.path().string(), "--stationxml", document.string()});
    // The examples include a damaged file and the import is expected to end with status 3, yet the
    // document must be written and valid all the same.
    ASSERT_EQ(run.exit_code, 3) << run.out << run.err;
    expect_valid(document);

    EXPECT_EQ(text_of(document, "Network/@code"), "XX");
    EXPECT_EQ(count_of(document, "Network/Station"), 3);
    // Station 0 is the LEMI-424 logger: its damaged file splits into recordings, and the station
    // ends where the last of them does.
    std::int64_t station0_last = 0;
    int station0_channels = 0;
    for (const PluginRecording &r : recordings_from_plugin(examples))
        if (zel::load_u16_le(r.header.data() + 60) == 1) {
            // Reads the start as seconds since 1970 from the recording's header. Values are stored
            // seven to a sample at one sample a second, so 600 samples end at start + 599; hence
            // the division and the -1.
            const std::int64_t start = zel::load_u32_le(r.header.data() + 24);
            station0_last = std::max(station0_last, start + static_cast<std::int64_t>(r.values.size() / 7) - 1);
            station0_channels += 7;
        }
    const std::string station0_end = utc_text(station0_last) + "Z";
    struct StationCase {
        const char *code;
        const synth::Station &logger;
        int channels; // seven per recording
        std::string start;
        std::string end;
    };
    // End dates are the time of the last sample, not the second after it: 08:00:00 to 08:29:51 is
    // 1792 samples. Station 47 has 14 channels because its two recordings bring seven each.
    const StationCase stations[] = {
        {"0", examples.files[4].station, station0_channels, "2023-01-05T08:00:00Z", station0_end},
        {"12", examples.files[0].station, 7, "2023-01-05T08:00:00Z", "2023-01-05T08:29:51Z"},
        {"47", examples.files[2].station, 14, "2023-01-05T08:00:00Z", "2023-01-05T08:44:55Z"},
    };
    for (const StationCase &s : stations) {
        SCOPED_TRACE(s.code);
        const std::string station = "Network/Station[@code='" + std::string(s.code) + "']";
        // The loggers hold degrees and minutes while the document holds decimal degrees, so the
        // expected value is converted first. The tolerance of 1e-5 degrees is about a metre of
        // latitude.
        EXPECT_NEAR(std::stod(text_of(document, station + "/Latitude")), degrees_of(s.logger.position.latitude), 1e-5);
        EXPECT_NEAR(std::stod(text_of(document, station + "/Longitude")), degrees_of(s.logger.position.longitude), 1e-5);
        EXPECT_NEAR(std::stod(text_of(document, station + "/Elevation")), s.logger.position.elevation, 0.5);
        // A station comment is what marks a missing position, so stations that have one must carry
        // none.
        EXPECT_EQ(count_of(document, station + "/Comment"), 0);
        EXPECT_EQ(count_of(document, station + "/Channel"), s.channels);
        EXPECT_EQ(text_of(document, station + "/@startDate"), s.start);
        EXPECT_EQ(text_of(document, station + "/@endDate"), s.end);
    }
    // The index counts within the channels already filtered by code, so [1] and [2] are the LQ2
    // epochs before and after the gap. The first ends at 08:14:55 and the next starts at 08:30:00,
    // which leaves 904 seconds without samples.
    const std::string gap_station = "Network/Station[@code='47']/Channel[@code='LQ2']";
    EXPECT_EQ(text_of(document, gap_station + "[1]/@endDate"), "2023-01-05T08:14:55Z");
    EXPECT_EQ(text_of(document, gap_station + "[2]/@startDate"), "2023-01-05T08:30:00Z");

    struct ChannelCase {
        const char *code;
        const char *azimuth;
        const char *dip;
        const char *unit;
    };
    // Azimuth runs clockwise from north, so the east channels have 90. Dip is positive downwards,
    // so the vertical LFZ has 90 there and 0 as azimuth.
    for (const ChannelCase &c : {ChannelCase{"LFN", "0", "0", "nT"}, ChannelCase{"LFE", "90", "0", "nT"},
                                 ChannelCase{"LFZ", "0", "90", "nT"}, ChannelCase{"LQN", "0", "0", "mV"},
                                 ChannelCase{"LQE", "90", "0", "mV"}, ChannelCase{"LQ1", "0", "0", "mV"},
                                 ChannelCase{"LQ2", "90", "0", "mV"}}) {
        SCOPED_TRACE(c.code);
        const std::string channel = "Network/Station[@code='12']/Channel[@code='" + std::string(c.code) + "']";
        EXPECT_EQ(text_of(document, channel + "/@locationCode"), "00");
        EXPECT_EQ(text_of(document, channel + "/Azimuth"), c.azimuth);
        EXPECT_EQ(text_of(document, channel + "/Dip"), c.dip);
        EXPECT_EQ(text_of(document, channel + "/SampleRate"), "1");
        // Input and output units are the same because the samples are already in nT or mV, not in
        // counts.
        EXPECT_EQ(text_of(document, channel + "/Response/InstrumentSensitivity/InputUnits/Name"), c.unit);
        EXPECT_EQ(text_of(document, channel + "/Response/InstrumentSensitivity/OutputUnits/Name"), c.unit);
    }
}

// A LEMI-417 logger without GPS fix and a LEMI-424 file of 11 fields, which has neither a
// position nor electric channels.
TEST(ZelHostStationXml, StationsWithoutPositionSaySoAndStillValidate)
{
    const TempDir dir;
    synth::LoggerFile no_fix;
    no_fix.station.number = 5;
    no_fix.station.position.valid = false;
    no_fix.start = eight_o_clock;
    no_fix.seconds = 600;
    synth::LoggerFile eleven_fields;
    eleven_fields.logger = synth::Logger::lemi424;
    // Four hours after the other file, so that the two recordings stay apart in time when the
    // second case puts both under one station.
    eleven_fields.start = eight_o_clock + 4 * 3600;
    eleven_fields.seconds = 600;
    eleven_fields.lemi424_fields = 11;
    fs::create_directory(dir.path() / "in");
    synth::write_recording_file(dir.path() / "in", no_fix);
    synth::write_recording_file(dir.path() / "in", eleven_fields);

    struct Case {
        const char *name;
        std::vector<std::string> options;
        std::vector<std::pair<std::string, int>> stations; // code, channels
    };
    // With one station for both, its channels add up: 3 from the file of 11 fields and 7 from the
    // LEMI-417 make 10.
    const Case cases[] = {
        {"each recording's station", {"--network", "ZZ", "--location", "10"}, {{"0", 3}, {"5", 7}}},
        {"one station named for both", {"--network", "ZZ", "--location", "10", "--station", "MT01"}, {{"MT01", 10}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = dir.path() / "st.xml";
        // Both cases write the same st.xml, so --force lets the second replace the document of the
        // first.
        std::vector<std::string> args{"import", (dir.path() / "in").string(), "--stationxml", document.string(), "--force"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ToolRun run = run_tool(ZEL_HOST_PATH, args);
        ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
        expect_valid(document);
        EXPECT_EQ(text_of(document, "Network/@code"), "ZZ");
        EXPECT_EQ(count_of(document, "Network/Station"), static_cast<int>(c.stations.size()));
        for (const auto &[code, channels] : c.stations) {
            const std::string station = "Network/Station[@code='" + code + "']";
            EXPECT_NE(text_of(document, station + "/Comment/Value").find("No position"), std::string::npos) << code;
            // The schema demands a latitude, so 0 stands in for it and the comment checked above
            // tells the reader that it is no real position.
            EXPECT_EQ(text_of(document, station + "/Latitude"), "0") << code;
            EXPECT_EQ(count_of(document, station + "/Channel"), channels) << code;
            EXPECT_EQ(count_of(document, station + "/Channel[@locationCode='10']"), channels) << code;
            // The total must equal the number of channels, so a missing position is noted at the
            // channels as well as at the station.
            EXPECT_EQ(count_of(document, station + "/Channel/Comment"), channels) << code;
        }
    }
    // After the loop st.xml is the last case's document, where MT01 holds both recordings, so one
    // LQN among its ten channels shows that the LEMI-424 file added none.
    EXPECT_EQ(count_of(dir.path() / "st.xml", "Network/Station/Channel[@code='LQN']"), 1)
        << "only the LEMI-417 recording has electric channels";
}

} // namespace
} // namespace lemi::test
