// The autoplay bot playing small levels through the player's input, start to finish.
#include <gtest/gtest.h>

#include <string>

#include "app/GameHarness.h"
#include "bot/AutoPlayer.h"

namespace reefbite::testing {
namespace {

using nlohmann::json;

struct BotCase {
    std::string name;
    std::string level;
    std::string mode;  // "" or "survival"
    double seconds;    // the bot wins within this
};

class AutoPlayerWins : public ::testing::TestWithParam<BotCase> {};

CommandLine BotOptions(const BotCase& c, unsigned long long seed) {
    CommandLine o = Options(c.level, 1);
    o.autoplay = true;
    o.mode = c.mode;
    o.seed = seed;
    return o;
}

json PlayOut(const BotCase& c, unsigned long long seed) {
    GameHarness game(BotOptions(c, seed));
    EXPECT_TRUE(game.built) << game.session.error();
    if (!game.built) return {};
    const bot::AutoPlayer* bot = game.session.autoplay();
    game.StepUntil([&] { return bot->won() || bot->lost(); }, c.seconds);
    json report = bot->Report();
    report["enemyCount"] = game.gm().enemyCount;
    return report;
}

TEST_P(AutoPlayerWins, WinsThroughThePlayersInput) {
    const BotCase& c = GetParam();
    const json r = PlayOut(c, 1);
    EXPECT_EQ(r["outcome"], "won") << r.dump();
    EXPECT_GT(r["taps"].get<int>() + (c.mode == "survival" ? 1 : 0), 0) << "it played by tapping";
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoPlayerWins,
                         ::testing::Values(BotCase{"StayOrderMatters", "bot_stay_order.json", "", 30},
                                           BotCase{"StayTwo", "play_stay_two.json", "", 30},
                                           BotCase{"StayCarnageHunger", "hud_carnage.json", "", 30},
                                           BotCase{"MoveClassic1", "play_move_classic1.json", "", 40},
                                           BotCase{"SurvivalJoystick", "play_move_classic1.json", "survival",
                                                   40}),
                         [](const auto& info) { return info.param.name; });

TEST(AutoPlayer, PlaysTheSameRunForTheSameSeed) {
    const BotCase c{"Move", "play_move_classic1.json", "", 40};
    const json a = PlayOut(c, 7), b = PlayOut(c, 7);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["outcome"], "won");
}

}  // namespace
}  // namespace reefbite::testing
