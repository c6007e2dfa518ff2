// The difficulty report's checks on small tables of runs, and the difficulty tool run end to end
// on a tiny catalogue.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "bot/DifficultyReport.h"

namespace reefbite::bot {
namespace {

/// A level whose runs are given as "W12" (won after 12 s, `pearls` pearls), "L5" (lost after 5 s)
/// or "T" (neither, the whole limit).
LevelRow Row(LevelGroup list, int index, std::vector<std::string> runs, int pearls = 10) {
    LevelRow r;
    r.list = list;
    r.index = index;
    r.file = "level" + std::to_string(index) + ".json";
    r.mode = "Move";
    r.goal = "Classic1";
    for (const std::string& s : runs) {
        RunResult x;
        x.won = s[0] == 'W';
        x.lost = s[0] == 'L';
        x.seconds = s[0] == 'T' ? 300 : std::stod(s.substr(1));
        x.pearls = x.won ? pearls : 0;
        r.runs.push_back(x);
    }
    return r;
}

LevelRow Numbered(int index, std::vector<std::string> runs, int pearls = 10) {
    return Row(LevelGroup::Numbered, index, std::move(runs), pearls);
}

TEST(LevelRow, SummarisesItsRuns) {
    const LevelRow r = Numbered(3, {"W10", "L4", "W30", "T", "W20"});
    EXPECT_EQ(r.wins(), 3);
    EXPECT_DOUBLE_EQ(r.winRate(), 0.6);
    EXPECT_DOUBLE_EQ(*r.medianWinTime(), 20);
    EXPECT_DOUBLE_EQ(*r.effort(), (10 + 4 + 30 + 300 + 20) / 3.0);
    EXPECT_EQ(r.medianPearls(), 10);
    const LevelRow none = Numbered(4, {"L3", "T"});
    EXPECT_FALSE(none.medianWinTime());
    EXPECT_FALSE(none.effort());
    EXPECT_EQ(none.medianPearls(), 0);
}

struct SpikeCase {
    std::string name;
    std::vector<std::vector<std::string>> levels;  // runs of numbered levels 0, 1, ...
    std::vector<int> spikes;                       // numbered levels flagged
};

class DifficultySpikes : public ::testing::TestWithParam<SpikeCase> {};

TEST_P(DifficultySpikes, FlagsLevelsMuchHarderThanEachOfTheNextThree) {
    DifficultyReport rep;
    for (size_t i = 0; i < GetParam().levels.size(); ++i)
        rep.rows.push_back(Numbered(static_cast<int>(i), GetParam().levels[i]));
    std::vector<int> got;
    for (const LevelRow* r : rep.Spikes()) got.push_back(r->index);
    EXPECT_EQ(got, GetParam().spikes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DifficultySpikes,
    ::testing::Values(
        SpikeCase{
            "SmoothRise", {{"W10", "W10"}, {"W20", "L5"}, {"W20", "L5"}, {"L5", "W40"}, {"T", "W60"}}, {}},
        // Level 1 is won once in four while the three after it always are.
        SpikeCase{"LowWinRate", {{"W10"}, {"W10", "L5", "L5", "L5"}, {"W10"}, {"W12"}, {"W14"}}, {1}},
        // One easier level among the three after it is enough to keep a level off the list.
        SpikeCase{"OneEasierFollowerIsEnough",
                  {{"W10", "L5", "L5", "L5"}, {"W10"}, {"W10", "L5", "L5", "L5"}, {"W10", "L5", "L5", "L5"}},
                  {}},
        // Won every time, but a slog: over twice the time of the levels after it, and 30 s more.
        SpikeCase{"LongSlog", {{"W200"}, {"W40"}, {"W50"}, {"W45"}}, {0}},
        // Never won while the next ones are.
        SpikeCase{"NeverWon", {{"W10"}, {"T", "L9"}, {"W10"}, {"W10"}, {"W10"}}, {1}}),
    [](const auto& info) { return info.param.name; });

TEST(DifficultyReport, LoopLevelsFollowTheNumberedOnesInPlayOrder) {
    DifficultyReport rep;
    for (int i = 0; i < 54; ++i) rep.rows.push_back(Numbered(i, {"W10"}));
    for (int k = 0; k < 31; ++k) rep.rows.push_back(Row(LevelGroup::Loop, k, {"W10"}));
    const std::vector<const LevelRow*> order = rep.PlayOrder();
    ASSERT_GE(order.size(), 56u);
    EXPECT_EQ(order[53]->index, 53);
    // Level 54 plays loop level 24, level 55 loop level 25.
    EXPECT_EQ(order[54]->list, LevelGroup::Loop);
    EXPECT_EQ(order[54]->index, 24);
    EXPECT_EQ(order[55]->index, 25);
    // The report lists them the same way, by the level that plays them; loop 0 is never played.
    const std::string md = rep.Markdown();
    const size_t at54 = md.find("| 54: loop 24 |"), at61 = md.find("| 61: loop 1 |");
    EXPECT_NE(at54, std::string::npos) << md;
    EXPECT_LT(at54, at61);
    EXPECT_LT(at61, md.find("| loop 0 (never played) |"));
}

TEST(DifficultyReport, WinSharesCarryTheirInterval) {
    const struct {
        int wins, runs;
        double low, high;
    } cases[] = {{10, 20, 0.299, 0.701}, {20, 20, 0.839, 1.0}, {0, 20, 0.0, 0.161}, {1, 1, 0.207, 1.0}};
    for (const auto& c : cases) {
        const Share s = WinShare(c.wins, c.runs);
        EXPECT_NEAR(s.rate, static_cast<double>(c.wins) / c.runs, 1e-9);
        EXPECT_NEAR(s.low, c.low, 0.001) << c.wins << "/" << c.runs;
        EXPECT_NEAR(s.high, c.high, 0.001) << c.wins << "/" << c.runs;
    }
}

TEST(DifficultyReport, BaselinesNameWhatALevelGivesAway) {
    DifficultyReport rep;
    rep.rows.push_back(Numbered(8, {"W20", "W22"}));  // a move level won by standing still
    rep.rows.back().others["idle"] = Numbered(8, {"W30", "L50"}).runs;
    rep.rows.push_back(Numbered(9, {"W20"}));  // idle lasts 45 s
    rep.rows.back().others["idle"] = Numbered(9, {"L12", "L45"}).runs;
    rep.rows.push_back(Numbered(11, {"W20"}));  // idle caught at once: fine
    rep.rows.back().others["idle"] = Numbered(11, {"L5", "L8"}).runs;
    for (int i = 12; i < 16; ++i) {  // four stay levels; greedy loses only one
        rep.rows.push_back(Numbered(i, {"W10"}));
        rep.rows.back().mode = "Stay";
        rep.rows.back().others["greedy"] = Numbered(i, {i == 14 ? "L4" : "W9"}).runs;
    }
    std::string all;
    for (const std::string& f : rep.Findings()) all += f + "\n";
    EXPECT_NE(all.find("Level 8 (level8.json) is won by standing still."), std::string::npos) << all;
    EXPECT_NE(all.find("Level 9 (level9.json) does not kill an idle player within 30 s."), std::string::npos)
        << all;
    EXPECT_EQ(all.find("Level 11 "), std::string::npos) << all;
    EXPECT_NE(all.find("Smallest fish first wins 3 of the 4 stay levels from level 10 on"), std::string::npos)
        << all;
    const std::string md = rep.Markdown();
    EXPECT_NE(
        md.find(
            "| 9 | level9.json | Move | Classic1 | 1/1 (21-100%) | 20.0 s (20.0-20.0) | - | 20.0 s | 0/2, "
            "lost by 45 s | - | 10 |"),
        std::string::npos)
        << md;
}

struct ShopCase {
    std::string name;
    std::vector<int> pearls;  // per numbered level
    std::vector<int> prices;
    std::vector<int> boughtAfter;
};

class DifficultyShop : public ::testing::TestWithParam<ShopCase> {};

TEST_P(DifficultyShop, BuysTheCheapestFishFirstWhenTheSavingsAllow) {
    const ShopCase& c = GetParam();
    DifficultyReport rep;
    for (size_t i = 0; i < c.pearls.size(); ++i)
        rep.rows.push_back(Numbered(static_cast<int>(i), {"W10"}, c.pearls[i]));
    for (int price : c.prices) rep.shop.push_back({"fish" + std::to_string(price), price});
    std::vector<int> got;
    for (const Purchase& p : rep.Purchases()) got.push_back(p.afterLevel);
    EXPECT_EQ(got, c.boughtAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, DifficultyShop,
                         ::testing::Values(ShopCase{"InPriceOrder", {10, 10, 10, 10}, {20, 10}, {0, 2}},
                                           ShopCase{"ExactPrice", {5, 5}, {10}, {1}},
                                           // The dear one is never reached; nothing is listed after it.
                                           ShopCase{"OutOfReach", {5, 5}, {100, 5, 200}, {0, -1}}),
                         [](const auto& info) { return info.param.name; });

TEST(DifficultyReport, FindingsNameTheLevelsThatMissTheGoals) {
    DifficultyReport rep;
    rep.seeds = 2;
    rep.rows.push_back(Numbered(0, {"W10", "W10"}, 10));
    rep.rows.push_back(Numbered(1, {"L3", "T"}));
    rep.rows.push_back(Numbered(2, {"W10", "W12"}, 10));
    rep.shop = {{"A", 10}, {"B", 10}};
    const std::vector<std::string> f = rep.Findings();
    ASSERT_FALSE(f.empty());
    EXPECT_NE(f[0].find("Level 1 (level1.json) was not won in any seed"), std::string::npos) << f[0];
    const std::string md = rep.Markdown();
    EXPECT_NE(md.find("| 1 | level1.json | Move | Classic1 | 0/2 (0-66%) | - | lost 1, time 1 | - | - |"),
              std::string::npos)
        << md;
    EXPECT_NE(md.find("| B | 10 | 2 |"), std::string::npos) << md;
}

/// Runs the difficulty tool with `args` (already quoted), stdout and stderr together.
ToolRun RunDifficulty(const std::string& args) {
    return RunCommand("'" + std::string(REEFBITE_BIN_DIR) + "/difficulty' " + args + " 2>&1");
}

const std::string kFixtures = std::string(REEFBITE_FIXTURES) + "/";

TEST(DifficultyTool, WritesTheReportAndChartForATinyCatalogue) {
    namespace fs = std::filesystem;
    const fs::path out =
        fs::temp_directory_path() / ("reefbite-difficulty-tool-test-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const ToolRun run = RunDifficulty(
        "--seeds 1 --seconds 40 --jobs 2 --skills casual,greedy,idle --idle-seconds 3 "
        "--catalogue '" +
        kFixtures + "difficulty_catalogue.json' --shop '" + kFixtures + "difficulty_fish.json' --out '" +
        out.string() + "'");
    EXPECT_EQ(run.code, 0) << run.out;
    std::ifstream md(out / "difficulty.md");
    std::stringstream text;
    text << md.rdbuf();
    const std::string report = text.str();
    for (const char* row :
         {"| 0 | difficulty_stay_order.json | Stay | Classic1 | 1/1 (21-100%) |",
          "| loop 0 (never played) | play_stay_two.json | Stay | Classic1 | 1/1 (",
          "| Level | File | Mode | Goal | Won | Time | Not won | Effort | Idle | Greedy | Pearls |",
          "| survival 0 | play_move_classic1.json | Move | Classic1 |", "| Cheap | 12 | 1 |",
          "## Numbered levels in gentle play",
          "| gentle 0 | difficulty_stay_order.json | Stay | Classic1 | 1/1 ("})
        EXPECT_NE(report.find(row), std::string::npos) << row << "\n" << report;
    std::ifstream png(out / "difficulty.png", std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    fs::remove_all(out);
}

// The tool reads the catalogue and the shop table as the game does: a file the game would refuse
// stops it before any run, with the file, the field and the reason.
TEST(DifficultyTool, RefusesFilesTheGameWouldRefuse) {
    const std::string shop = " --shop '" + kFixtures + "difficulty_fish.json'";
    const struct {
        const char* name;
        std::string args;
        const char* message;
    } cases[] = {
        {"missing catalogue", "--catalogue /nonexistent/catalogue.json" + shop,
         "/nonexistent/catalogue.json: cannot read the file"},
        {"level name leaving the folder", "--catalogue '" + kFixtures + "levels/bad_catalogue.json'" + shop,
         "bad_catalogue.json: levels[1]: \"../secret.json\" is not a level file name"},
        {"short shop table",
         "--catalogue '" + kFixtures + "difficulty_catalogue.json' --shop '" + kFixtures +
             "loaders/shop/fish.json'",
         "fish.json: shopItems[0].name: expected a text, got 5"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunDifficulty(c.args + " --seeds 1 --seconds 1 --out /nonexistent/out");
        EXPECT_EQ(run.code, 2) << c.name << "\n" << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.name << "\n" << run.out;
        EXPECT_EQ(run.out.find("wrote"), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace reefbite::bot
