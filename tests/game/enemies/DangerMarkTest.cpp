// The mark over fish that can eat the player: which fish carry it in each mode, that it follows the
// player's growth at once, and that the setting turns it off.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "../../CaseName.h"
#include "../../app/GameHarness.h"
#include "data/Choices.h"
#include "game/player/PlayerController.h"

namespace reefbite::testing {
namespace {

/// Which fish of the dump carry the mark, by id.
std::map<std::string, bool> Marks(const GameHarness& game) {
    std::map<std::string, bool> marks;
    const nlohmann::json dump = game.Dump();
    for (const auto& e : dump["enemies"]) marks[e["id"].get<std::string>()] = e["danger"].get<bool>();
    return marks;
}

struct MarkCase {
    const char* name;
    const char* mode;
    bool cueOn;
    int playerPoints;  // set once the level plays
    std::map<std::string, bool> marked;
};

class DangerMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(DangerMarks, OnlyFishThatCanEatThePlayerCarryTheMark) {
    const MarkCase& c = GetParam();
    auto kv = engine::KeyValueStore::OpenInMemory();
    if (!c.cueOn) kv->SetInt(Choices::DANGER_CUE, 0);
    CommandLine o = Options("danger_marks.json", 0);
    o.mode = c.mode;
    GameHarness game(o, std::move(kv));
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 5));
    game.gm().player->SetPoint(c.playerPoints, 0, false, SetPointType::None);
    game.Step();
    EXPECT_EQ(Marks(game), c.marked);
}

// The fish hold 3, 5, 8 and 60 points: size steps 0, 0, 0 and 2 with the default table.
INSTANTIATE_TEST_SUITE_P(
    Cases, DangerMarks,
    ::testing::Values(
        MarkCase{"EqualPointsAreDanger",
                 "normal",
                 true,
                 5,
                 {{"small", false}, {"equal", true}, {"bigger", true}, {"biggest", true}}},
        MarkCase{"GrowingPastAFishTakesItsMarkAway",
                 "normal",
                 true,
                 9,
                 {{"small", false}, {"equal", false}, {"bigger", false}, {"biggest", true}}},
        MarkCase{"TheBiggestFishOfAllCarriesNone",
                 "normal",
                 true,
                 61,
                 {{"small", false}, {"equal", false}, {"bigger", false}, {"biggest", false}}},
        MarkCase{"SwitchedOffNoFishCarriesIt",
                 "normal",
                 false,
                 5,
                 {{"small", false}, {"equal", false}, {"bigger", false}, {"biggest", false}}},
        // In the survival mode the player eats a fish of its own size step, so such a fish is no danger.
        MarkCase{"SurvivalMarksOnlyHigherSizeSteps",
                 "survival",
                 true,
                 5,
                 {{"small", false}, {"equal", false}, {"bigger", false}, {"biggest", true}}},
        MarkCase{"SurvivalGrowingAStepTakesTheMarkAway",
                 "survival",
                 true,
                 50,
                 {{"small", false}, {"equal", false}, {"bigger", false}, {"biggest", false}}}),
    CaseName::ByName);

TEST(DangerMark, GoesTheFrameThePlayerGrowsPastTheFish) {
    GameHarness game(Options("danger_marks.json", 0));
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 5));
    game.Step();
    ASSERT_TRUE(Marks(game)["bigger"]);
    game.gm().player->SetPoint(20, 0.5f, true, SetPointType::Add);
    game.Step();
    EXPECT_FALSE(Marks(game)["bigger"]) << "no wait for the growth tween or the label's fly-in";
}

}  // namespace
}  // namespace reefbite::testing
