// The bot's skills: what a person's limits do to the view and the taps, the smallest-first player
// and its learning from a loss, and the baselines playing a level whose order of taps matters.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/GameHarness.h"
#include "bot/AutoPlayer.h"
#include "bot/SkillLimits.h"
#include "bot/SmallestFirst.h"

namespace reefbite::testing {
namespace {

using bot::Skill;
using bot::SkillLimits;
using bot::Thing;
using bot::ThingKind;
using engine::Vec2;

// The fish keeps its default kind and is not placed, so only its position matters. The view is
// centred on the origin and 10 wide, which puts the left and right edges at x = -5 and x = 5.
bot::SceneView ViewWithFishAt(Vec2 at) {
    bot::SceneView v;
    v.ready = v.playing = true;
    v.view = {{0, 0}, {10, 18}};
    Thing fish;
    fish.pos = at;
    v.things.push_back(fish);
    return v;
}

// Both limits are fed the same 41 frames. The fish moves 0.05 per frame, so the x that comes back
// tells which frame was seen: with a delay of 15 frames, the last view would show frame 25 at x =
// 1.25.
TEST(SkillLimits, CasualSeesTheSceneOfAReactionTimeAgo) {
    SkillLimits casual(bot::ProfileFor(Skill::Casual), 1), expert(bot::ProfileFor(Skill::Expert), 1);
    // The reaction time is in seconds and See is called once per frame at 60 frames a second. The
    // delay must stay within the 40 frames fed below, or the expected position would lie before
    // the first one.
    const long long delay = std::lround(bot::ProfileFor(Skill::Casual).reaction * 60);
    bot::SceneView seen, now;
    for (long long f = 0; f <= 40; ++f) {
        now = ViewWithFishAt({0.05f * static_cast<float>(f), 0});
        // Only the last frame is won, so a won flag together with an old fish position shows that
        // See mixes the current play state with delayed things.
        now.won = f == 40;
        seen = casual.See(now);
        EXPECT_FLOAT_EQ(expert.See(now).things[0].pos.x, now.things[0].pos.x);
    }
    EXPECT_FLOAT_EQ(seen.things[0].pos.x, 0.05f * static_cast<float>(40 - delay));
    EXPECT_TRUE(seen.won) << "the play state is the current one";
}

// Strikes refer to things by index, so dropping a thing means renumbering. Here the fish is 0, the
// scroll 1 and the fish on screen 2. Without the first one, the scroll becomes 0 and the other
// fish 1, so strike {0, 3} goes and {2, 4} turns into {1, 4}.
TEST(SkillLimits, OnlyTheExpertNoticesWhatIsOffTheScreen) {
    bot::SceneView v = ViewWithFishAt({5.6f, 0});  // just past the right edge
    Thing scroll;
    scroll.kind = ThingKind::Scroll;
    scroll.strikes = {{0, 3}, {2, 4}};  // the fish off screen and the one after the scroll
    v.things.push_back(scroll);
    Thing onScreen;
    onScreen.pos = {1, 1};
    v.things.push_back(onScreen);
    SkillLimits expert(bot::ProfileFor(Skill::Expert), 1), novice(bot::ProfileFor(Skill::Novice), 1);
    EXPECT_EQ(expert.See(v).things.size(), 3u);
    // The first See on a fresh SkillLimits already returns a filtered view, so no earlier frames
    // have to be fed.
    const bot::SceneView seen = novice.See(v);
    ASSERT_EQ(seen.things.size(), 2u);
    ASSERT_EQ(seen.things[0].strikes.size(), 1u) << "the strike on the unseen fish is gone";
    EXPECT_EQ(seen.things[0].strikes[0], (std::pair<int, int>{1, 4})) << "and the other follows its fish";
}

TEST(SkillLimits, TapsSpreadByTheTouchErrorOnThePhonesShortSide) {
    struct Case {
        Skill skill;
        float w, h;
    };
    for (const Case& c :
         {Case{Skill::Casual, 540, 960}, Case{Skill::Novice, 1080, 2340}, Case{Skill::Casual, 1920, 1080}}) {
        SkillLimits limits(bot::ProfileFor(c.skill), 7);
        // The touch error in millimetres becomes pixels through the short side, whichever way the
        // phone is held: 1920x1080 scales by 1080, just as 1080x2340 does.
        const float expected =
            bot::ProfileFor(c.skill).touchMm * std::min(c.w, c.h) / SkillLimits::PHONE_WIDTH_MM;
        double sum2 = 0;
        const int n = 4000;
        for (int i = 0; i < n; ++i) {
            const Vec2 d = limits.Touch({c.w / 2, c.h / 2}, c.w, c.h) - Vec2{c.w / 2, c.h / 2};
            sum2 += static_cast<double>(d.x * d.x + d.y * d.y);
        }
        // Each tap gives two samples, one per axis, hence the division by 2 * n: the root is the
        // spread along one axis, not the length of the slip. With 8000 samples the estimate is
        // steady enough for a 6% margin.
        EXPECT_NEAR(std::sqrt(sum2 / (2 * n)), expected, expected * 0.06) << c.w << "x" << c.h;
    }
    SkillLimits expert(bot::ProfileFor(Skill::Expert), 7);
    EXPECT_EQ(expert.Touch({10, 20}, 540, 960), (Vec2{10, 20}));
}

TEST(SkillLimits, TheSameSeedSlipsTheSameWay) {
    SkillLimits a(bot::ProfileFor(Skill::Novice), 3), b(bot::ProfileFor(Skill::Novice), 3),
        c(bot::ProfileFor(Skill::Novice), 4);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        const Vec2 ta = a.Touch({270, 480}, 540, 960), tc = c.Touch({270, 480}, 540, 960);
        EXPECT_EQ(ta, b.Touch({270, 480}, 540, 960));
        EXPECT_EQ(a.Steer({1, 0}), b.Steer({1, 0}));
        // The result is not needed. The call keeps c on the same sequence of calls as a and b, so
        // that the seed is the only difference between them.
        c.Steer({1, 0});
        differs = differs || !(ta == tc);
    }
    EXPECT_TRUE(differs) << "another seed, other slips";
}

TEST(Skill, NamesReadBack) {
    // ParseSkill must accept exactly what ToString writes, so a new skill belongs in this list
    // too. Reading is case-sensitive: the capitalised name below is refused.
    for (Skill s : {Skill::Idle, Skill::Greedy, Skill::Novice, Skill::Casual, Skill::Expert})
        EXPECT_EQ(bot::ParseSkill(bot::ToString(s)), s);
    EXPECT_FALSE(bot::ParseSkill("Expert"));
    EXPECT_FALSE(bot::ParseSkill(""));
}

/// A stay layer: the player at 5 points, fish of 4, 8 and 30, a x2 boost and a decrease.
bot::SceneView OrderBoard() {
    bot::SceneView v;
    v.ready = v.playing = true;
    v.player.point = 5;
    auto add = [&](ThingKind k, int point, Vec2 at) {
        Thing t;
        t.kind = k;
        t.point = point;
        t.pos = at;
        t.placed = true;
        v.things.push_back(t);
    };
    // The order of these calls fixes the indices the tests expect: 0 is the 30, 1 the boost, 2 the
    // 8, 3 the decrease and 4 the 4.
    add(ThingKind::Fish, 30, {0, 3});
    add(ThingKind::Boost, 0, {0, 1});
    add(ThingKind::Fish, 8, {1, 0});
    add(ThingKind::Decrease, 0, {2, 2});
    add(ThingKind::Fish, 4, {-1, 0});
    return v;
}

TEST(SmallestFirst, TakesTheSmallestFishItCanEatThenItemsThenTheRest) {
    bot::SceneView v = OrderBoard();
    bot::SmallestFirst novice, greedy;
    greedy.fishOnly = true;
    EXPECT_EQ(novice.Next(v), 4);
    // The points are set by hand to 6, not to the sum 5 + 4 = 9, so that the 8 stays out of reach
    // and the choice has to move on to items.
    v.player.point = 6;
    v.things[4].placed = false;  // eaten
    EXPECT_EQ(novice.Next(v), 1) << "8 is too big for 6 points and 4 is gone: the boost is next";
    EXPECT_EQ(greedy.Next(v), 2) << "the greedy baseline never takes an item: the smallest fish left";
    v.things[1].placed = false;
    // The 8 and the 30 are still on the board but too big for 6 points, so even a decrease comes
    // before a fish that would end the level.
    EXPECT_EQ(novice.Next(v), 3) << "a decrease only when nothing better is left";
}

TEST(SmallestFirst, ALostOrderIsNotPlayedAgain) {
    const bot::SceneView v = OrderBoard();
    bot::SmallestFirst novice;
    const int first = *novice.Next(v);
    // Tapped records the order, Lost marks it as losing and Restart begins a new attempt. They
    // have to come in this sequence for the next choice to avoid it.
    novice.Tapped(v, first);
    novice.Lost();
    novice.Restart();
    const std::optional<int> retry = novice.Next(v);
    ASSERT_TRUE(retry);
    EXPECT_NE(*retry, first) << "the tap that lost is not the first again";
    // Every first tap lost in turn: then it has nothing new and falls back on the first choice.
    for (int i = 0; i < 6; ++i) {
        // The board has five things and one first tap is already lost, so at most four new ones
        // remain. Six rounds run past the last of them, where Next must still return a value.
        const int t = *novice.Next(v);
        novice.Tapped(v, t);
        novice.Lost();
        novice.Restart();
    }
    EXPECT_EQ(novice.Next(v), first);
}

// One run of a level by one skill. The outcome is the word in the bot's report; "playing" means
// that the level was neither won nor lost within the time limit.
struct BaselineCase {
    const char* name;
    const char* level;
    const char* skill;
    const char* outcome;
};

class BotBaselines : public ::testing::TestWithParam<BaselineCase> {};

TEST_P(BotBaselines, EndAsTheirWayOfPlayingMakesThem) {
    // bot_stay_greedy: the doubling makes the 30 edible; smallest fish first meets the 30 too small.
    // bot_idle_eaten: big fish swim along the player's row.
    const BaselineCase& c = GetParam();
    CommandLine o = Options(c.level, 1);
    o.autoplay = true;
    o.skill = c.skill;
    o.seed = 1;
    GameHarness game(o);
    ASSERT_TRUE(game.built) << game.session.error();
    const bot::AutoPlayer* bot = game.session.autoplay();
    // Stops at the first win or loss, or at the limit of 40. The return value is not checked
    // because an idle bot may rightly reach the limit.
    game.StepUntil([&] { return bot->won() || bot->lost(); }, 40);
    const nlohmann::json r = bot->Report();
    EXPECT_EQ(r["outcome"], c.outcome) << r.dump();
    EXPECT_EQ(r["skill"], c.skill);
    // The skill is a C string, so it is wrapped in std::string to compare the text and not the
    // addresses.
    if (std::string(c.skill) == "idle") {
        EXPECT_EQ(r["taps"], 0);
    }
    // The dump names why the level was lost.
    EXPECT_EQ(LoseReasonName(game.gm().loseReason), std::string(c.outcome) == "lost" ? "eaten" : "");
}

// The first four cases share one level and one seed, so their different outcomes come from the
// skill alone.
INSTANTIATE_TEST_SUITE_P(
    Skills, BotBaselines,
    ::testing::Values(BaselineCase{"Expert", "bot_stay_greedy.json", "expert", "won"},
                      BaselineCase{"NoviceFindsTheBoost", "bot_stay_greedy.json", "novice", "won"},
                      BaselineCase{"GreedyLoses", "bot_stay_greedy.json", "greedy", "lost"},
                      BaselineCase{"IdleNeverWins", "bot_stay_greedy.json", "idle", "playing"},
                      BaselineCase{"IdleIsEaten", "bot_idle_eaten.json", "idle", "lost"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reefbite::testing
