// What a file does not hold, zel-host does not show as a value: no position (no GPS fix, or a
// LEMI-424 line without the position fields) is null, "no fix" and absent, never 0; E channels
// of a LEMI-424 file whose lines end before them are left out of the CSV and the plot; a start
// before 1970 or after 2106 is shown as it was logged, though the header block cannot hold it;
// every time says it is UTC.
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cairo.h>

#include <memory>
#include <ostream>

namespace lemi::test {
namespace {

namespace fs = std::filesystem;

// A PNG that is missing or cannot be read gives 0, which no height_of_panels result equals, so a
// plot that was not written fails the height comparison.
int picture_height(const fs::path &png)
{
    // cairo returns a surface in an error state, not a null pointer, when loading fails. It can be
    // asked for its status and must be destroyed either way, which the unique_ptr does on both
    // paths.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(png.c_str()), &cairo_surface_destroy);
    return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS ? cairo_image_surface_get_height(surface.get())
                                                                        : 0;
}

// The picture's layout: a title band, a panel of 110 pixels per channel, the time axis.
constexpr int height_of_panels(int panels)
{
    // Three panels give 58 + 330 + 46 = 434 pixels and seven give 58 + 770 + 46 = 874, so the
    // height alone tells how many channels were drawn.
    return 58 + 110 * panels + 46;
}

// One input file and what every form of output is expected to say about it.
struct MissingCase {
    const char *name;
    const char *file;
    // A std::string, because binary contents may hold zero bytes, at which a C string would end.
    std::string contents;
    // The base name of the output files, and the start of the recording's row in the text report.
    const char *recording;
    // False expects null in the JSON and "no fix" in the text.
    bool position;
    // One flag for all four E channels: they are expected together or not at all.
    bool electric;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const MissingCase &c, std::ostream *out)
{
    *out << c.name;
}

std::string bytes_text(const std::vector<std::uint8_t> &bytes)
{
    return {bytes.begin(), bytes.end()};
}

// The LEMI-424 cases shorten the line step by step: 16 fields still expect the E channels but no
// position, while 14 fields, with only one E channel short, already expect none of the four, just
// as 11 do.
const MissingCase missing_cases[] = {
    {"lemi417_with_fix", "L012_230105.b01", bytes_text(lemi417_bytes({.start = {2023, 1, 5, 8, 0, 0}, .records = 3})),
     "L417_12_20230105-080000", true, true},
    {"lemi417_without_fix", "L012_230105.b01",
     bytes_text(lemi417_bytes({.start = {2023, 1, 5, 8, 0, 0}, .records = 3, .gps_status = 'V'})),
     "L417_12_20230105-080000", false, true},
    {"lemi424_full_line", "202301050800.TXT", lemi424_text({.start = {2023, 1, 5, 8, 0, 0}, .lines = 30}),
     "L424_0_20230105-080000", true, true},
    {"lemi424_position_invalid", "202301050800.TXT",
     lemi424_text({.start = {2023, 1, 5, 8, 0, 0}, .lines = 30, .position_status = -1}), "L424_0_20230105-080000",
     false, true},
    {"lemi424_without_position_fields", "202301050800.TXT",
     lemi424_text({.start = {2023, 1, 5, 8, 0, 0}, .lines = 30, .fields = 16}), "L424_0_20230105-080000", false, true},
    {"lemi424_one_e_channel_short", "202301050800.TXT",
     lemi424_text({.start = {2023, 1, 5, 8, 0, 0}, .lines = 30, .fields = 14}), "L424_0_20230105-080000", false,
     false},
    {"lemi424_eleven_fields", "202301050800.TXT",
     lemi424_text({.start = {2023, 1, 5, 8, 0, 0}, .lines = 30, .fields = 11}), "L424_0_20230105-080000", false,
     false},
    // The first line that holds more than blanks decides the layout, as in the plug-in.
    {"lemi424_blank_lines_first", "202301050800.TXT",
     "\r\n \t\r\n" + lemi424_text({.start = {2023, 1, 5, 8, 0, 0}, .lines = 30}), "L424_0_20230105-080000", true,
     true},
    {"lemi424_blank_lines_before_eleven_fields", "202301050800.TXT",
     "\n\n" + lemi424_text({.start = {2023, 1, 5, 8, 0, 0}, .lines = 30, .fields = 11}), "L424_0_20230105-080000",
     false, false},
};

// GoogleTest builds a new fixture for each test and case, so each starts with its own folder
// holding just the input file, and outputs of different runs never mix.
class ZelHostMissing : public ::testing::TestWithParam<MissingCase> {
  protected:
    void SetUp() override { dir_.write(GetParam().file, GetParam().contents); }

    // The exit code is left to the caller, which must check it before reading any output.
    ToolRun import(const std::vector<std::string> &options) const
    {
        std::vector<std::string> args{"import", dir_.path().string(), GetParam().file};
        args.insert(args.end(), options.begin(), options.end());
        return run_tool(ZEL_HOST_PATH, args);
    }

    // The folder must be the one the test passed to the matching output option.
    fs::path output(const std::string &folder, const std::string &ending) const
    {
        return dir_.path() / folder / (GetParam().recording + ending);
    }

    TempDir dir_;
};

TEST_P(ZelHostMissing, JsonGivesNullForAPositionAndSaysWhichChannelsWereRecorded)
{
    const MissingCase &c = GetParam();
    const ToolRun run = import({"--json"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // This copies the recording out of the parsed report, a temporary that is gone after this
    // statement; a reference would dangle.
    const nlohmann::json recording = nlohmann::json::parse(run.out)["recordings"][0];
    for (const char *field : {"latitude_ddmm", "latitude_deg", "longitude_dddmm", "longitude_deg", "elevation_m"}) {
        // Compared both ways: with a fix each field must hold a value, without one each must be
        // null.
        EXPECT_EQ(recording[field].is_null(), !c.position) << field << ": " << recording[field];
        if (c.position) {
            EXPECT_NE(recording[field], 0.0) << field;
        }
    }
    // Channels 0 to 2 are recorded in every case; 3 to 6 follow the electric flag.
    for (std::size_t k = 0; k < 7; ++k)
        EXPECT_EQ(recording["channels"][k]["recorded"], k < 3 || c.electric) << recording["channels"][k];
}

TEST_P(ZelHostMissing, TextSaysNoFixAndNoEChannels)
{
    const MissingCase &c = GetParam();
    const ToolRun run = import({});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::string row;
    // Searching backwards from position 0 matches only at the start of the line, so the name
    // elsewhere in the report is not taken for the row.
    for (const std::string &line : lines_of(run.out))
        if (line.rfind(std::string(c.recording) + "  ", 0) == 0)
            row = line;
    // An empty row would pass all the checks below for a case with position and E channels, so the
    // test must stop here.
    ASSERT_FALSE(row.empty()) << run.out;
    EXPECT_EQ(row.find("no fix") != std::string::npos, !c.position) << row;
    EXPECT_EQ(row.find(" 0.00000 ") != std::string::npos, false) << row;
    EXPECT_EQ(row.find("no E channels") != std::string::npos, !c.electric) << row;
}

TEST_P(ZelHostMissing, CsvAndPlotLeaveOutEChannelsTheFileDoesNotHold)
{
    const MissingCase &c = GetParam();
    const ToolRun run = import({"--csv", (dir_.path() / "csv").string(), "--plot", (dir_.path() / "png").string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lines = lines_of(file_text(output("csv", ".csv")));
    ASSERT_GE(lines.size(), 2u);
    const std::string columns = "time_UTC,Bx_nT,By_nT,Bz_nT";
    EXPECT_EQ(lines[0], c.electric ? columns + ",E1_mV,E2_mV,E3_mV,E4_mV" : columns);
    // The time is followed by one comma per channel. Counting them in a data row shows that the
    // values are left out too, not just their headings.
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), c.electric ? 7 : 3) << lines[1];
    EXPECT_EQ(picture_height(output("png", ".png")), height_of_panels(c.electric ? 7 : 3));
}

// This runs for every case, so the seven columns and panels are also required where the other test
// expects three. The heading then carries neither units nor UTC.
TEST_P(ZelHostMissing, AsDeliveredKeepsTheSevenChannelsThePluginDelivers)
{
    const ToolRun run = import({"--csv", (dir_.path() / "csv").string(), "--plot", (dir_.path() / "png").string(),
                                "--as-delivered"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(lines_of(file_text(output("csv", ".csv")))[0], "time,Bx,By,Bz,E1,E2,E3,E4");
    EXPECT_EQ(picture_height(output("png", ".png")), height_of_panels(7));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZelHostMissing, ::testing::ValuesIn(missing_cases),
                         [](const ::testing::TestParamInfo<MissingCase> &info) { return std::string(info.param.name); });

struct StartCase {
    const char *name;
    CivilTime start;
    // Counted from 1970 and negative before it. 4323283200 exceeds the 32-bit limit of 4294967295;
    // its low 32 bits would be 28315904.
    std::int64_t seconds; // what the file logged, in full
    // Without a zone mark: the JSON is expected to add Z, while the CSV names UTC in its heading.
    const char *utc;
    const char *recording;
};

void PrintTo(const StartCase &c, std::ostream *out)
{
    *out << c.name;
}

// The header block holds 0 for the first, and for the last its low 32 bits, which read as
// 1970-11-24T17:31:44.
const StartCase start_cases[] = {
    {"before_1970", {1969, 12, 31, 23, 59, 0}, -60, "1969-12-31T23:59:00", "L424_0_19691231-235900"},
    {"in_2023", {2023, 1, 5, 8, 0, 0}, 1672905600, "2023-01-05T08:00:00", "L424_0_20230105-080000"},
    {"after_2106", {2107, 1, 1, 0, 0, 0}, 4323283200, "2107-01-01T00:00:00", "L424_0_21070101-000000"},
};

class ZelHostStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ZelHostStart, ShowsTheStartAsLoggedAndSaysUtc)
{
    const StartCase &c = GetParam();
    // Checks the table against itself first, so that a wrong row is not taken for a wrong result
    // of zel-host.
    ASSERT_EQ(seconds_of(c.start), c.seconds);
    const TempDir dir;
    // The file's name holds no date, so the start can only come from its lines.
    dir.write("site.txt", lemi424_text({.start = c.start, .lines = 5}));
    const std::string csv = (dir.path() / "csv").string();
    const ToolRun json = run_tool(ZEL_HOST_PATH, {"import", dir.path().string(), "site.txt", "--json", "--csv", csv});
    ASSERT_EQ(json.exit_code, 0) << json.err;
    const nlohmann::json recording = nlohmann::json::parse(json.out)["recordings"][0];
    EXPECT_EQ(recording["name"], c.recording);
    EXPECT_EQ(recording["start_seconds"], c.seconds);
    EXPECT_EQ(recording["start"], std::string(c.utc) + "Z");
    const std::vector<std::string> lines = lines_of(file_text(fs::path(csv) / (std::string(c.recording) + ".csv")));
    // The heading and one row for each of the five lines.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].substr(0, 9), "time_UTC,");
    // The time takes 19 characters; the comma as the 20th shows that nothing, such as a fraction
    // or a Z, follows it.
    EXPECT_EQ(lines[1].substr(0, 20), std::string(c.utc) + ",");

    const ToolRun text = run_tool(ZEL_HOST_PATH, {"import", dir.path().string(), "site.txt"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_NE(text.out.find("start UTC"), std::string::npos) << text.out;
    // The spaces are part of the match, so a change of the report's column widths needs a change
    // here.
    EXPECT_NE(text.out.find(std::string(c.recording) + "  0        LEMI-424  " + c.utc), std::string::npos) << text.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, ZelHostStart, ::testing::ValuesIn(start_cases),
                         [](const ::testing::TestParamInfo<StartCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace lemi::test
