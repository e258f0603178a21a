// zel-host run as a user runs it, on a folder of generated recordings: the tables it prints,
// the files it writes, checked against what the plug-in hands over through its exports.
#include "zel/little_endian.h"
#include "tools/example_folder.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace lemi::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> words_of(const std::string &line)
{
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::string line_with(const std::string &text, const std::string &part)
{
    for (const std::string &line : lines_of(text))
        if (line.find(part) != std::string::npos)
            return line;
    return "";
}

std::vector<fs::path> files_in(const fs::path &folder)
{
    std::vector<fs::path> paths;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    return paths;
}

double degrees_of(double degrees_and_minutes)
{
    const double whole = std::floor(degrees_and_minutes / 100.0);
    return whole + (degrees_and_minutes - 100.0 * whole) / 60.0;
}

std::string one_decimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

class ZelHostImport : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<ExampleFolder>();
        plugin_ = recordings_from_plugin(*folder_);
    }
    static void TearDownTestSuite() { folder_.reset(); }

    static ToolRun import(const std::vector<std::string> &options = {})
    {
        std::vector<std::string> args{"import", folder_->dir.path().string()};
        args.insert(args.end(), options.begin(), options.end());
        return run_tool(ZEL_HOST_PATH, args);
    }

    // The plug-in's recording with this station text and start.
    static const PluginRecording &from_plugin(const std::string &station, std::uint32_t start)
    {
        for (const PluginRecording &r : plugin_)
            if (zel::load_u32_le(r.header.data() + 24) == start &&
                std::string(reinterpret_cast<const char *>(r.header.data() + 62), station.size()) == station)
                return r;
        ADD_FAILURE() << "the plug-in delivered no recording of station " << station << " at " << start;
        return plugin_.front();
    }

    static inline std::unique_ptr<ExampleFolder> folder_;
    static inline std::vector<PluginRecording> plugin_;
    TempDir output_;
};

constexpr std::uint32_t eight_o_clock = 1672905600; // 2023-01-05T08:00:00
// The example folder holds one file that fits the filter but is no recording.
constexpr int some_files_not_read = 3;

TEST_F(ZelHostImport, TableListsEveryRecordingWithItsTimesSamplesAndPosition)
{
    const ToolRun run = import();
    ASSERT_EQ(run.exit_code, some_files_not_read) << run.err;
    const std::vector<std::vector<std::string>> expected{
        {"L424_0_20230105-080000", "0", "LEMI-424", "2023-01-05T08:00:00", "2023-01-05T08:09:59", "600", "00:10:00"},
        {"L417_12_20230105-080000", "12", "LEMI-417", "2023-01-05T08:00:00", "2023-01-05T08:29:51", "1792", "00:29:52"},
        {"L417_47_20230105-080000", "47", "LEMI-417", "2023-01-05T08:00:00", "2023-01-05T08:14:55", "896", "00:14:56"},
        {"L417_47_20230105-083000", "47", "LEMI-417", "2023-01-05T08:30:00", "2023-01-05T08:44:55", "896", "00:14:56"},
    };
    for (const auto &row : expected) {
        const std::vector<std::string> words = words_of(line_with(run.out, row[0] + "  "));
        ASSERT_GE(words.size(), 16u) << row[0] << " missing from\n" << run.out;
        EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + 7), row);
    }
    const std::size_t damaged_samples = from_plugin("0", eight_o_clock + 3600).values.size() / 7;
    const std::vector<std::string> damaged = words_of(line_with(run.out, "L424_0_20230105-090000  "));
    ASSERT_GE(damaged.size(), 6u) << run.out;
    EXPECT_EQ(damaged[5], std::to_string(damaged_samples));
    EXPECT_LT(damaged_samples, 300u) << "the damaged file should end early";

    const synth::Position &site = folder_->files[0].station.position; // station 12
    const std::vector<std::string> station12 = words_of(line_with(run.out, "L417_12_20230105-080000  "));
    EXPECT_NEAR(std::stod(station12[7]), site.latitude, 1e-4);
    EXPECT_NEAR(std::stod(station12[8]), degrees_of(site.latitude), 1e-5);
    EXPECT_NEAR(std::stod(station12[9]), site.longitude, 1e-4);
    EXPECT_NEAR(std::stod(station12[10]), degrees_of(site.longitude), 1e-5);
    EXPECT_EQ(station12[11], one_decimal(std::round(site.elevation)));
    const std::vector<std::string> station47 = words_of(line_with(run.out, "L417_47_20230105-080000  "));
    EXPECT_EQ(std::vector<std::string>(station47.end() - 4, station47.end()),
              (std::vector<std::string>{"1", "1", "10", "10"}));
}

TEST_F(ZelHostImport, ReportsEachFileInThePluginsOrderAndTheGapsPerStation)
{
    const ToolRun run = import();
    ASSERT_EQ(run.exit_code, some_files_not_read) << run.err;
    EXPECT_NE(line_with(run.out, "L012_230105.b01").find("\"L417_12_20230105-080000\""), std::string::npos) << run.out;
    const std::string continued = line_with(run.out, "L012_230105.b02");
    EXPECT_NE(continued.find("\"---\""), std::string::npos) << run.out;
    EXPECT_NE(continued.find("continues L417_12_20230105-080000"), std::string::npos) << run.out;
    EXPECT_NE(line_with(run.out, "L047_230105.b02").find("new recording"), std::string::npos) << run.out;
    const std::string unreadable = line_with(run.out, unreadable_name);
    EXPECT_EQ(unreadable.rfind("   8/8  ", 0), 0u) << "an unrecognised file comes last: " << unreadable;
    EXPECT_NE(unreadable.find("\"\""), std::string::npos) << unreadable;
    EXPECT_NE(unreadable.find("not read: not a LEMI recording"), std::string::npos) << unreadable;
    EXPECT_EQ(line_with(run.out, foreign_name).rfind("Left out: 1 name(s) that do not fit the plug-in's filter", 0), 0u)
        << "a file outside the filter is named once, as left out:\n"
        << run.out;
    EXPECT_NE(run.out.find("47 LEMI-417: gap of 00:15:04 (904 s) from 2023-01-05T08:14:56 to 2023-01-05T08:29:59"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Import finished: 7 of 8 files read; 1 could not be read:\n  " + std::string(unreadable_name) +
                           ": not a LEMI recording\n"),
              std::string::npos)
        << run.out;
}

TEST_F(ZelHostImport, OutFilesHoldThePluginsHeaderBlockAndSampleBytes)
{
    const fs::path out = output_.path() / "raw";
    const ToolRun run = import({"--out", out.string()});
    ASSERT_EQ(run.exit_code, some_files_not_read) << run.err;
    const std::vector<fs::path> written = files_in(out);
    ASSERT_EQ(written.size(), plugin_.size());
    for (const fs::path &path : written) {
        const std::string bytes = file_text(path);
        ASSERT_GE(bytes.size(), 2048u) << path;
        const auto same_header = [&](const PluginRecording &r) {
            return std::memcmp(r.header.data(), bytes.data(), r.header.size()) == 0;
        };
        const auto match = std::find_if(plugin_.begin(), plugin_.end(), same_header);
        ASSERT_NE(match, plugin_.end()) << path << " holds a header block the plug-in never sent";
        std::string expected(match->header.begin(), match->header.end());
        for (const float value : match->values) {
            std::uint8_t le[4];
            zel::store_f32_le(le, value);
            expected.append(reinterpret_cast<const char *>(le), 4);
        }
        EXPECT_TRUE(bytes == expected) << path << ": " << bytes.size() << " bytes, expected " << expected.size();
    }
}

// The value a CSV cell must hold for a delivered one: in nT and mV at three decimals (B times
// 90 for the loggers' ratio 1/90, E in V times 1000), or, as delivered, the float32 itself.
struct CsvValues {
    const char *name;
    std::vector<std::string> options;
    std::string columns;
    double scale[2];  // magnetic, electric; 0: the float32 read back exactly
    double tolerance; // half a thousandth, and the double rounding of the product
};

const CsvValues csv_values[] = {
    {"physical", {}, "time_UTC,Bx_nT,By_nT,Bz_nT,E1_mV,E2_mV,E3_mV,E4_mV", {90.0, 1000.0}, 0.0005 + 1e-9},
    {"as_delivered", {"--as-delivered"}, "time,Bx,By,Bz,E1,E2,E3,E4", {0.0, 0.0}, 0.0},
};

TEST_F(ZelHostImport, CsvCountsOneSecondPerSampleFromTheStart)
{
    for (const CsvValues &mode : csv_values) {
        const fs::path csv = output_.path() / mode.name;
        std::vector<std::string> options{"--csv", csv.string()};
        options.insert(options.end(), mode.options.begin(), mode.options.end());
        const ToolRun run = import(options);
        ASSERT_EQ(run.exit_code, some_files_not_read) << run.err;
        struct Case {
            std::string file;
            std::string station;
            std::uint32_t start;
        };
        for (const Case &c : {Case{"L417_12_20230105-080000.csv", "12", eight_o_clock},
                              Case{"L424_0_20230105-090000.csv", "0", eight_o_clock + 3600}}) {
            const PluginRecording &expected = from_plugin(c.station, c.start);
            const std::vector<std::string> lines = lines_of(file_text(csv / c.file));
            ASSERT_EQ(lines.size(), 1 + expected.values.size() / 7) << c.file;
            EXPECT_EQ(lines[0], mode.columns);
            for (std::size_t row = 0; row + 1 < lines.size(); ++row) {
                const std::string &line = lines[row + 1];
                ASSERT_EQ(line.substr(0, 20), utc_text(c.start + static_cast<std::int64_t>(row)) + ",") << c.file;
                std::istringstream values(line.substr(20));
                std::string field;
                for (int channel = 0; channel < 7 && std::getline(values, field, ','); ++channel) {
                    const float delivered = expected.values[row * 7 + channel];
                    const double scale = mode.scale[channel < 3 ? 0 : 1];
                    if (scale == 0.0)
                        ASSERT_EQ(std::strtof(field.c_str(), nullptr), delivered)
                            << mode.name << " " << c.file << " row " << row << " channel " << channel;
                    else
                        ASSERT_NEAR(std::strtod(field.c_str(), nullptr), delivered * scale, mode.tolerance)
                            << mode.name << " " << c.file << " row " << row << " channel " << channel;
                }
            }
        }
    }
}

TEST_F(ZelHostImport, PlotDrawsOnePictureForEachRecording)
{
    const fs::path plot = output_.path() / "plot";
    const ToolRun run = import({"--plot", plot.string()});
    ASSERT_EQ(run.exit_code, some_files_not_read) << run.err;
    const std::vector<fs::path> pictures = files_in(plot);
    ASSERT_EQ(pictures.size(), plugin_.size());
    for (const fs::path &picture : pictures) {
        const std::string bytes = file_text(picture);
        EXPECT_EQ(picture.extension(), ".png");
        EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n") << picture;
    }
    EXPECT_NE(run.out.find("Wrote " + std::to_string(plugin_.size()) + " file(s) to " + plot.string()),
              std::string::npos)
        << run.out;
}

TEST_F(ZelHostImport, ProgressLineGoesToATerminalOnly)
{
    const ToolRun on_terminal = run_tool(ZEL_HOST_PATH, {"import", folder_->dir.path().string()}, StandardError::terminal);
    ASSERT_EQ(on_terminal.exit_code, some_files_not_read);
    EXPECT_NE(on_terminal.err.find("importing: 8/8 files, "), std::string::npos) << on_terminal.err;
    EXPECT_NE(on_terminal.err.find(" MB/s"), std::string::npos) << on_terminal.err;
    EXPECT_EQ(on_terminal.out.find("importing:"), std::string::npos);
    EXPECT_EQ(import().err, "");
}

TEST_F(ZelHostImport, JsonSummaryReplacesTheTables)
{
    const ToolRun run = import({"--json"});
    ASSERT_EQ(run.exit_code, some_files_not_read) << run.err;
    EXPECT_EQ(run.out.find("Recordings ("), std::string::npos);
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["result"], "finished with files not read");
    const auto recording_named = [&](const std::string &name) {
        for (const nlohmann::json &r : report["recordings"])
            if (r["name"] == name)
                return r;
        return nlohmann::json();
    };
    EXPECT_EQ(recording_named("L417_12_20230105-080000")["samples"], 1792);
    EXPECT_EQ(recording_named("L417_47_20230105-083000")["start"], "2023-01-05T08:30:00Z");
    const nlohmann::json files = report["files"];
    ASSERT_EQ(files.size(), 8u);
    EXPECT_EQ(files[4]["file"], "L012_230105.b02");
    EXPECT_EQ(files[4]["status"], "---");
    EXPECT_EQ(files[4]["outcome"], "continued");
    EXPECT_EQ(files[4]["recording"], "L417_12_20230105-080000");
    EXPECT_EQ(files[7]["file"], unreadable_name);
    EXPECT_EQ(files[7]["outcome"], "not read");
    EXPECT_EQ(files[7]["reason"], "not a LEMI recording");
    const auto station_47 = std::find_if(report["stations"].begin(), report["stations"].end(),
                                         [](const nlohmann::json &t) { return t["station"] == "47"; });
    ASSERT_NE(station_47, report["stations"].end()) << run.out;
    EXPECT_EQ((*station_47)["breaks"],
              nlohmann::json::parse(R"([{"kind": "gap", "seconds": 904, "from": "2023-01-05T08:14:56Z",
                                         "to": "2023-01-05T08:29:59Z", "before": "L417_47_20230105-080000",
                                         "after": "L417_47_20230105-083000"}])"));
}

TEST_F(ZelHostImport, JsonListsTheFilesWrittenAndItsResultAgreesWithTheExitStatus)
{
    const fs::path out = output_.path();
    const std::vector<std::string> outputs{"--json", "--out", (out / "bin").string(), "--csv", (out / "csv").string(),
                                           "--plot", (out / "png").string()};
    std::vector<std::string> with_exchange = outputs;
    with_exchange.insert(with_exchange.end(),
                         {"--mseed", (out / "ms").string(), "--stationxml", (out / "stations.xml").string(),
                          "--timeline", (out / "timeline.png").string()});
    const ToolRun run = import(with_exchange);
    ASSERT_EQ(run.exit_code, some_files_not_read) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["result"], "finished with files not read");
    EXPECT_EQ(report["exit_status"], some_files_not_read);
    EXPECT_EQ(report["outputs"]["csv_folder"], (out / "csv").string());
    EXPECT_EQ(report["outputs"]["mseed_folder"], (out / "ms").string());
    EXPECT_EQ(report["outputs"]["sds_root"], nullptr);
    EXPECT_EQ(report["outputs"]["stationxml_file"], (out / "stations.xml").string());
    EXPECT_EQ(report["outputs"]["timeline_file"], (out / "timeline.png").string());
    EXPECT_TRUE(fs::is_regular_file(out / "timeline.png"));
    EXPECT_EQ(report["outputs"]["files_written"], 4 * plugin_.size() + 1) << "and the one StationXML document";
    for (const nlohmann::json &recording : report["recordings"]) {
        const std::string name = recording["name"];
        EXPECT_EQ(recording["files"], nlohmann::json({(out / "bin" / (name + ".bin")).string(),
                                                      (out / "csv" / (name + ".csv")).string(),
                                                      (out / "png" / (name + ".png")).string(),
                                                      (out / "ms" / (name + ".mseed")).string()}));
        for (const nlohmann::json &file : recording["files"])
            EXPECT_TRUE(fs::is_regular_file(file.get<std::string>())) << file;
    }

    const ToolRun again = import(outputs);
    ASSERT_EQ(again.exit_code, 2) << again.err;
    const nlohmann::json failed = nlohmann::json::parse(again.out);
    EXPECT_EQ(failed["result"], "output failed");
    EXPECT_EQ(failed["exit_status"], 2);
    EXPECT_EQ(failed["outputs"]["files_written"], 0);
    EXPECT_EQ(failed["outputs"]["timeline_file"], nullptr);
    EXPECT_EQ(failed["outputs"]["problems"].size(), 3 * plugin_.size());
    EXPECT_EQ(failed["recordings"][0]["files"], nlohmann::json::array());
}

TEST_F(ZelHostImport, ExistingOutputStaysUnlessForced)
{
    const fs::path csv = output_.path() / "csv";
    ASSERT_EQ(import({"--csv", csv.string()}).exit_code, some_files_not_read);
    const fs::path kept = csv / "L417_12_20230105-080000.csv";
    std::ofstream(kept) << "edited by hand\n";

    const ToolRun again = import({"--csv", csv.string()});
    EXPECT_EQ(again.exit_code, 2);
    EXPECT_NE(again.err.find(kept.string() + " exists; not overwritten (use --force)"), std::string::npos) << again.err;
    EXPECT_EQ(file_text(kept), "edited by hand\n");

    EXPECT_EQ(import({"--csv", csv.string(), "--force"}).exit_code, some_files_not_read);
    EXPECT_EQ(file_text(kept).rfind("time_UTC,Bx_nT,", 0), 0u);
    for (const fs::path &path : files_in(csv))
        EXPECT_NE(path.filename().string().front(), '.') << "a temporary file was left: " << path;
}

TEST_F(ZelHostImport, RefusedHeaderShowsInTheFileLinesAndEndsTheImport)
{
    const ToolRun run = import({"--refuse-header", "2"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(line_with(run.out, "202301050900.TXT").find("header refused by the host"), std::string::npos) << run.out;
    // The file's second recording, which starts after a damaged line, is accepted.
    EXPECT_NE(run.out.find("Recordings (2)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Host refusals: 1 header block(s)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Import aborted by the plug-in after the host refused data: 3 of 8 files read."),
              std::string::npos)
        << run.out;
}

TEST_F(ZelHostImport, InfoAndProbeShowThePluginAndEachFile)
{
    const ToolRun info = run_tool(ZEL_HOST_PATH, {"info"});
    ASSERT_EQ(info.exit_code, 0) << info.err;
    EXPECT_NE(info.out.find(R"x("LEMI417 Binary files(L*_*.b??)|L*_*.b??|LEMI424 Text files(2*.txt)|2???????????.txt|")x"),
              std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("flags        112 (0x70)"), std::string::npos) << info.out;

    const fs::path dir = folder_->dir.path();
    const ToolRun probe = run_tool(ZEL_HOST_PATH, {"probe", (dir / "L047_230105.b02").string(), (dir / foreign_name).string()});
    ASSERT_EQ(probe.exit_code, 3) << probe.err;
    EXPECT_EQ(words_of(line_with(probe.out, "L047_230105.b02")),
              (std::vector<std::string>{(dir / "L047_230105.b02").string(), "yes", "47", "2023-01-05T08:30:00",
                                        "LEMI-417", "binary"}));
    EXPECT_EQ(words_of(line_with(probe.out, foreign_name)),
              (std::vector<std::string>{(dir / foreign_name).string(), "no", "-", "-", "-", "not", "a", "LEMI",
                                        "recording"}));
}

} // namespace
} // namespace lemi::test
