// The autoplay bot playing small levels through the player's input, start to finish.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/GameHarness.h"
#include "bot/AutoPlayer.h"
#include "bot/SceneReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/enemies/Enemy.h"
#include "ui/HudView.h"

namespace reefbite::testing {
namespace {

using engine::Vec2;
using nlohmann::json;

// One run of the bot. The name becomes the suffix of the generated test's name, so it must be
// unique in the suite and hold only letters, digits and underscores.
struct BotCase {
    std::string name;
    std::string level;
    std::string mode;  // "" or "survival"
    double seconds;    // the bot wins within this
};

class AutoPlayerWins : public ::testing::TestWithParam<BotCase> {};

// Turns a case into the command line the harness is built from. Autoplay has to be on here,
// because PlayOut uses the session's bot without checking for null.
CommandLine BotOptions(const BotCase& c, unsigned long long seed) {
    CommandLine o = Options(c.level, 1);
    o.autoplay = true;
    o.mode = c.mode;
    o.seed = seed;
    return o;
}

// Builds a fresh game for each call and steps it until the bot has won or lost. It returns a
// value, so a failed build is reported with EXPECT and an early return: ASSERT needs a void
// function.
json PlayOut(const BotCase& c, unsigned long long seed) {
    GameHarness game(BotOptions(c, seed));
    EXPECT_TRUE(game.built) << game.session.error();
    if (!game.built) return {};
    const bot::AutoPlayer* bot = game.session.autoplay();
    // The result is ignored on purpose: a run that reaches the time limit still reports, and the
    // callers check its outcome.
    game.StepUntil([&] { return bot->won() || bot->lost(); }, c.seconds);
    json report = bot->Report();
    // Added so that comparing two reports also compares this count from the game, not just what
    // the bot says of itself.
    report["enemyCount"] = game.gm().enemyCount;
    return report;
}

TEST_P(AutoPlayerWins, WinsThroughThePlayersInput) {
    const BotCase& c = GetParam();
    const json r = PlayOut(c, 1);
    EXPECT_EQ(r["outcome"], "won") << r.dump();
    // Survival may be won without a tap, so it gets one for free: 0 + 1 passes there, while other
    // modes need at least one real tap.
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
    // Two runs that fail in the same way would also be equal, so the win is checked as well.
    EXPECT_EQ(a["outcome"], "won");
}

TEST(AutoPlayer, SurvivalTakesTheOneReviveThenLoses) {
    // Caught within seconds, twice: the lose screen offers the revive once; the bot taps it, watches
    // the video and plays on until it is caught again.
    const BotCase c{"Crowd", "bot_survival_crowd.json", "survival", 90};
    const json r = PlayOut(c, 1);
    EXPECT_EQ(r["outcome"], "lost") << r.dump();
    EXPECT_EQ(r["revives"], 1) << r.dump();
    EXPECT_EQ(r, PlayOut(c, 1)) << "the same run for the same seed";
}

/// The night fixture by day: the same lanes in a plain move level, written beside the build.
std::string DayLanes() {
    std::ifstream in(Fixture("bot_night_lanes.json"));
    std::stringstream text;
    text << in.rdbuf();
    std::string day = text.str();
    // The 11 characters are the nine letters and both quotes. If the fixture no longer holds this
    // text, find gives npos and replace throws.
    day.replace(day.find("\"MoveNight\""), 11, "\"Move\"");
    const std::string path = ::testing::TempDir() + "bot_day_lanes.json";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path) << day;
    return path;
}

TEST(AutoPlayer, AtNightSeesOnlyTheLitCircle) {
    for (const bool night : {true, false}) {
        SCOPED_TRACE(night ? "night" : "day");
        CommandLine o = Options("bot_night_lanes.json", 1);
        if (!night) o.levelFile = DayLanes();
        GameHarness game(o);
        ASSERT_TRUE(game.built) << game.session.error();
        bot::SceneReader reader;
        // Midway through the band where the light fades. Both counts below add another 0.5, which
        // keeps fish near the edge out of the test.
        const float lit = 0.5f * (HudView::NIGHT_CLEAR_RADIUS + HudView::NIGHT_DARK_RADIUS);
        int far = 0, seenFar = 0;
        // Half a second apart over ten seconds: fish beyond the circle but on screen, and what the
        // bot makes of them.
        for (int k = 0; k < 20; ++k) {
            game.Step(30);
            const bot::SceneView view = reader.Read();
            ASSERT_TRUE(view.ready);
            // Counts from the scene itself, not through the reader, so the check does not depend
            // on what the bot sees.
            for (engine::GameObject* root : engine::Scene::Current()->roots())
                for (Enemy* e : root->GetComponentsInChildren<Enemy>())
                    if (const Vec2 p = e->transform().position().xy();
                        view.view.Contains(p) && (p - view.player.pos).Length() > lit + 0.5f)
                        ++far;
            for (const bot::Thing& t : view.things)
                if ((t.pos - view.player.pos).Length() > lit + 0.5f) ++seenFar;
        }
        // Without this, the night check would pass on an empty sea.
        EXPECT_GT(far, 0) << "fish swim on screen beyond the circle";
        if (night) {
            EXPECT_EQ(seenFar, 0) << "the bot saw fish the dark hides";
        } else {
            EXPECT_GT(seenFar, 0) << "by day the bot sees the whole screen";
        }
    }
}

}  // namespace
}  // namespace reefbite::testing
