// zel-host's values are the logger's own: CSV, plots and JSON give B in nT and E in mV, which
// the real LEMI-424 excerpt states in its text, and --as-delivered gives the plug-in's values
// exactly as zel-host wrote them before it converted them.
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace lemi::test {
namespace {

namespace fs = std::filesystem;

constexpr const char *excerpt = "202010010000.TXT";
constexpr const char *excerpt_recording = "L424_0_20201001-000000";

std::vector<std::string> split(const std::string &line, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        if (!field.empty())
            fields.push_back(field);
    return fields;
}

ToolRun import_excerpt(const std::vector<std::string> &options)
{
    std::vector<std::string> args{"import", ZEL_REALDATA_DIR, excerpt};
    args.insert(args.end(), options.begin(), options.end());
    return run_tool(ZEL_HOST_PATH, args);
}

TEST(ZelHostUnits, CsvOfTheRealExcerptHoldsTheLoggersValues)
{
    const TempDir out;
    const ToolRun run = import_excerpt({"--csv", out.path().string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> text = lines_of(file_text(fs::path(ZEL_REALDATA_DIR) / excerpt));
    const std::vector<std::string> csv = lines_of(file_text(out.path() / (std::string(excerpt_recording) + ".csv")));
    ASSERT_EQ(csv.size(), text.size() + 1);
    EXPECT_EQ(csv[0], "time_UTC,Bx_nT,By_nT,Bz_nT,E1_mV,E2_mV,E3_mV,E4_mV");
    // Text fields 7 to 9 are Bx, By, Bz in nT, 12 to 15 are E1 to E4 in mV. B passes through
    // the float32 of B / 90, whose step near 42,000 nT is 0.0027 nT once scaled back: half of it
    // and the rounding to thousandths stay within 0.003 nT.
    constexpr int text_field[7] = {6, 7, 8, 11, 12, 13, 14};
    for (std::size_t k = 0; k < text.size(); ++k) {
        const std::vector<std::string> logged = split(text[k], ' ');
        const std::vector<std::string> cells = split(csv[k + 1], ',');
        ASSERT_EQ(cells.size(), 8u) << csv[k + 1];
        EXPECT_EQ(cells[0], logged[0] + "-" + logged[1] + "-" + logged[2] + "T" + logged[3] + ":" + logged[4] + ":" +
                                logged[5]);
        for (int c = 0; c < 7; ++c) {
            const std::string &cell = cells[static_cast<std::size_t>(c) + 1];
            EXPECT_EQ(cell.size() - cell.find('.'), 4u) << "three decimals: " << cell;
            EXPECT_NEAR(std::stod(cell), std::stod(logged[static_cast<std::size_t>(text_field[c])]), c < 3 ? 0.003 : 0.001)
                << "line " << k + 1 << " channel " << c;
        }
    }
}

TEST(ZelHostUnits, AsDeliveredCsvIsTheCsvZelHostWroteBeforeUnits)
{
    const TempDir out;
    const ToolRun run = import_excerpt({"--csv", out.path().string(), "--as-delivered"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(file_text(out.path() / (std::string(excerpt_recording) + ".csv")) ==
                file_text(ZEL_TOOLS_TEST_DIR "/expected/202010010000-as-delivered.csv"));
}

TEST(ZelHostUnits, JsonGivesEachChannelItsUnitAndTheFactorFromTheDeliveredValue)
{
    const ToolRun run = import_excerpt({"--json"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["outputs"]["values"], "B in nT, E in mV");
    const nlohmann::json channels = report["recordings"][0]["channels"];
    ASSERT_EQ(channels.size(), 7u);
    for (std::size_t c = 0; c < 7; ++c) {
        EXPECT_EQ(channels[c]["unit"], c < 3 ? "nT" : "mV") << channels[c];
        EXPECT_EQ(channels[c]["unit_per_delivered"], c < 3 ? 90.0 : 1000.0) << channels[c];
        EXPECT_EQ(channels[c]["recorded"], true) << channels[c];
    }
    const ToolRun delivered = import_excerpt({"--json", "--as-delivered"});
    EXPECT_EQ(nlohmann::json::parse(delivered.out)["outputs"]["values"], "as delivered");
}

} // namespace
} // namespace lemi::test
