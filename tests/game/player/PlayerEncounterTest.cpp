// What happens when the player fish meets a fish: who eats whom, the bite's points, the carnage fight,
// poison, the mutation, the revive shield, and the survival mode's comparison by size step.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "PlayerWorld.h"
#include "data/Choices.h"
#include "engine/core/Random.h"

namespace reefbite::testing {
namespace {

// Plays small fixture levels frame by frame in a headless PlayerWorld and checks how a meeting
// between the player fish and another fish ends. Most tests tap a fish, step the engine until the
// contact shows in the game state, and then read points, flags, time scale and screens. Contact
// and bite are separate moments, so a check's place between the steps is part of what it tests. In
// normal mode points decide the meeting, in Testing mode the size step does. The fixture starts
// each of its tests in a fresh stay level where the player has 10 points.
class PlayerEncounter : public ::testing::Test {
protected:
    PlayerEncounter() : world(LoadFixture("player_stay.json")) { world.WaitForPlay(); }
    PlayerController& player() { return *world.player(); }
    /// Steps until `done` holds, at most `seconds`.
    template <class F>
    bool RunUntil(F done, float seconds = 3) {
        // The limit counts frames, 60 to the second, so slow motion does not lengthen it: the
        // default 3 allows 180 steps. The condition is evaluated again after the loop, so it must
        // tolerate repeated calls.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) world.engine.Step(1);
        return done();
    }
    PlayerWorld world;
};

TEST_F(PlayerEncounter, EqualPointsGetThePlayerCaught) {
    Enemy* twin = world.Fish("twin");
    ASSERT_EQ(twin->point, player().point);
    world.TapFish("twin");
    ASSERT_TRUE(RunUntil([&] { return world.game->isLose(); }));
    // This reads the slow motion on the very frame the loss is declared; stepping further first
    // would let the catching fish's bite set time back to 1.
    EXPECT_FLOAT_EQ(engine::Time::Current().timeScale, 0.2f);
    EXPECT_TRUE(twin->gameObject()->activeSelf()) << "the player did not eat it";
    EXPECT_TRUE(twin->isRotate);
    EXPECT_FALSE(world.canvas->groupButtons());
    EXPECT_EQ(player().point, 10);
    EXPECT_EQ(world.game->enemyCount, 0);
    // The catching fish's bite ends the player and puts time back to normal.
    EXPECT_FALSE(world.canvas->animHungerDead());
    ASSERT_TRUE(RunUntil([&] { return world.canvas->animHungerDead(); }));
    EXPECT_FLOAT_EQ(engine::Time::Current().timeScale, 1.0f);
}

TEST_F(PlayerEncounter, TheBiteAddsTheEngagedFishsPoints) {
    Enemy* right = world.Fish("right");
    world.TapFish("right");
    // The loop ends at the contact, before the bite, which is why the fish is still active and the
    // points still 10 just below.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(player().enemy); }));
    EXPECT_TRUE(right->gameObject()->activeSelf()) << "touching engages; the bite of the attack eats";
    EXPECT_EQ(player().point, 10);
    ASSERT_TRUE(RunUntil([&] { return !right->gameObject()->activeSelf(); }));
    // The fish is worth 3 points, so 10 + 3 = 13.
    EXPECT_EQ(player().point, 13);
    EXPECT_EQ(world.game->enemyCount, 1);
    EXPECT_FALSE(world.game->isLose());
    EXPECT_FALSE(player().enemy) << "the eaten fish is released";
    // The points change at the bite, but the labels follow later, so 36 more frames run before
    // their text is read.
    world.Seconds(0.6f);
    EXPECT_EQ(player().GetGainText(), "3");
    EXPECT_EQ(player().GetTextPointText(), "13") << "the label changes when the gain lands";
}

TEST(PlayerBite, AContactDuringTheAttackIsEatenForTheEngagedFishsPoints) {
    PlayerWorld world(LoadFixture("player_engaged.json"));
    world.WaitForPlay();
    PlayerController& player = *world.player();
    Enemy* first = world.Fish("first");
    Enemy* second = world.Fish("second");
    world.TapFish("first");
    // Stopping on the frame the second fish vanishes leaves the first one still engaged, so the
    // two gains can be checked separately.
    for (int i = 0; i < 120 && second->gameObject()->activeSelf(); ++i) world.engine.Step(1);
    ASSERT_FALSE(second->gameObject()->activeSelf());
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(player.enemy.get(), first) << "the first fish touched stays engaged";
    EXPECT_EQ(player.point, 12) << "the second fish is worth the engaged fish's 2 points, not its own 6";
    for (int i = 0; i < 120 && first->gameObject()->activeSelf(); ++i) world.engine.Step(1);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "the attack's own bite eats the engaged fish";
    // Both fish pay the engaged fish's 2 points: 10 + 2 + 2 = 14. Paying the second its own 6
    // would end at 18.
    EXPECT_EQ(player.point, 14);
    EXPECT_EQ(world.game->enemyCount, 2);
}

TEST_F(PlayerEncounter, WithCarnageAStayLevelFishIsBeatenInAFight) {
    Enemy* twin = world.Fish("twin");
    player().isCarnage = true;
    world.TapFish("twin");
    // Play being switched off is the sign that the fight has begun; the twin is still active at
    // that point.
    ASSERT_TRUE(RunUntil([&] { return !world.game->isPlay(); }));
    EXPECT_TRUE(twin->gameObject()->activeSelf()) << "the fight plays first";
    EXPECT_FALSE(world.game->isLose());
    world.Seconds(1.6f);
    EXPECT_FALSE(twin->gameObject()->activeSelf());
    // The twin has the same 10 points that lose the game without carnage; here they are added, 10
    // + 10 = 20.
    EXPECT_EQ(player().point, 20);
    // Play does not resume in the same moment as the bite, so another 66 frames run before it is
    // checked.
    world.Seconds(1.1f);
    EXPECT_TRUE(world.game->isPlay());
}

TEST(PlayerMoveLevel, ABiggerFishCatchesAndStopsThePlayerUnlessCarnageLetsItEatAnything) {
    for (bool carnage : {false, true}) {
        LevelData level = LoadFixture("player_move.json");
        FishData big;
        big.id = "big";
        big.position = {0, -1};
        big.point = 50;
        big.skinNum = 4;
        // The big fish goes into a layer of its own, added before the world is built because the
        // level is constructed from this data.
        level.layers.push_back(LayerData{{0, 0}, {big}, std::nullopt});
        PlayerWorld world(level);
        world.WaitForPlay();
        PlayerController& player = *world.player();
        Enemy* fish = world.Fish("big");
        ASSERT_NE(fish, nullptr);
        player.isCarnage = carnage;
        world.Tap(fish->transform().position().xy());
        // Either outcome ends the loop, being caught or eating the fish, with 240 frames as the
        // limit, so one loop serves both cases.
        for (int i = 0; i < 240 && !world.game->isLose() && fish->gameObject()->activeSelf(); ++i)
            world.engine.Step(1);
        if (carnage) {
            EXPECT_FALSE(fish->gameObject()->activeSelf());
            // The player starts this level with 5 points, and 5 + 50 = 55.
            EXPECT_EQ(player.point, 55);
            EXPECT_FALSE(world.game->isLose());
            EXPECT_TRUE(world.game->isPlay()) << "no fight outside the stay levels";
        } else {
            EXPECT_TRUE(world.game->isLose());
            EXPECT_TRUE(player.isStop) << "a caught fish stops in the move levels";
            EXPECT_TRUE(fish->gameObject()->activeSelf());
        }
    }
}

TEST_F(PlayerEncounter, PoisonTakesPointsWithAFlashAndCanKill) {
    player().GetToxic(4);
    world.Seconds(0.3f);
    EXPECT_EQ(player().point, 6);
    EXPECT_EQ(world.canvas->flashScreens(), 1);
    world.Seconds(0.6f);
    EXPECT_EQ(player().GetGainText(), "-4") << "a loss flies in with its minus sign";

    // The second dose equals the 6 points left, so reaching zero is already fatal. The points stay
    // at 6 instead of being written down to 0.
    player().GetToxic(6);
    world.Seconds(0.3f);
    EXPECT_TRUE(world.canvas->animHungerDead());
    EXPECT_EQ(player().point, 6);
}

TEST_F(PlayerEncounter, AMutationFreezesTheFishThenGivesTheNewPoints) {
    player().PlayerMutate(30, SetPointType::Add);
    world.Seconds(0.3f);
    EXPECT_TRUE(player().isStop);
    EXPECT_FALSE(world.game->isPlay());
    EXPECT_FLOAT_EQ(engine::Time::Current().timeScale, 0.1f);
    // The 30 is the new total, not an increase: the fish had 10 points and ends with 30, not 40,
    // even with SetPointType::Add.
    EXPECT_EQ(player().point, 30);
    ASSERT_TRUE(RunUntil([&] { return world.game->isPlay(); }, 5));
    EXPECT_FALSE(player().isStop);
    EXPECT_FALSE(player().isMove);
    EXPECT_FLOAT_EQ(engine::Time::Current().timeScale, 1.0f);
    EXPECT_EQ(player().point, 30);
    EXPECT_FLOAT_EQ(player().floatPoint, 30.0f);
}

TEST(PlayerMutation, ShakesTheFishUnlessTheMotionIsCalm) {
    for (const bool calm : {false, true}) {
        PlayerWorld world(LoadFixture("player_stay.json"));
        world.WaitForPlay();
        Choices::SetCalmMotion(calm);
        PlayerController* p = world.player();
        ASSERT_NE(p->body, nullptr);
        // Rotation is measured against this resting value, so a body that does not start at zero
        // gives no false shake.
        const float start = p->body->transform().localRotation();
        float widest = 0;
        p->PlayerMutate(30, SetPointType::Add);
        for (int i = 0; i < 90; ++i) {  // the shakes come 0.2 s in, over about a second of real time
            world.Seconds(1.0f / 60);
            // A shake swings back, so the widest deviation over all 90 frames is kept; the
            // rotation at the end alone could look still.
            widest = std::max(widest, std::abs(p->body->transform().localRotation() - start));
        }
        if (calm) {
            EXPECT_LT(widest, 0.5f) << "calm motion: no shake";
        } else {
            EXPECT_GT(widest, 5.0f) << "the fish shakes";
        }
    }
}

TEST(PlayerMutation, ALevelRebuiltDuringAMutationPlaysOnWithItsNewFish) {
    // Before the slow motion, mid-shake, and while the camera flies back.
    for (float at : {0.1f, 1.5f, 2.5f}) {
        PlayerWorld world(LoadFixture("player_stay.json"));
        world.WaitForPlay();
        PlayerController* old = world.player();
        old->PlayerMutate(30, SetPointType::Add);
        world.Seconds(at);
        // The mutation may have slowed time when the replay comes, so normal speed is restored
        // before the level is rebuilt.
        world.game->SetTimeScale(1);
        world.game->Init();  // replay: the old level and its fish go at the end of the frame
        // These 240 frames give anything left over from the old mutation time to act on the new
        // level. From here on the old pointer may be compared but not dereferenced, because its
        // fish is gone.
        world.Seconds(4);
        ASSERT_NE(world.player(), nullptr) << at;
        EXPECT_NE(world.player(), old) << at;
        EXPECT_TRUE(world.game->isPlay()) << at;
        EXPECT_FALSE(world.player()->isStop) << at;
        // The new fish has the level's own 10 points; the 30 of the interrupted mutation must not
        // carry over.
        EXPECT_EQ(world.player()->point, 10) << at;
    }
}

TEST(PlayerSurvival, ARevivedFishIsShieldedFromItsCatcherForFiveSecondsOfSteps) {
    LevelData level = LoadFixture("player_stay.json");
    // The index relies on the fixture's order: the third entity of the first layer must be the
    // twin. std::get throws if that entry is not a fish.
    std::get<FishData>(level.layers[0].enemies[2]).point = 60;  // "twin", one size step above the player
    PlayerWorld world(level, GameMode::Testing);
    world.WaitForPlay();
    PlayerController& player = *world.player();
    Enemy* twin = world.Fish("twin");
    ASSERT_GT(twin->curSkinScale, player.curSkinScale);
    world.TapFish("twin");
    for (int i = 0; i < 600 && !world.canvas->dialogLose(); ++i) world.engine.Step(1);
    ASSERT_TRUE(world.canvas->dialogLose());
    EXPECT_FALSE(player.gameObject()->activeSelf()) << "the eaten fish is gone";

    world.canvas->Revive();  // the lose screen's revive
    ASSERT_TRUE(player.gameObject()->activeSelf());
    EXPECT_TRUE(player.isRevive);
    EXPECT_FALSE(world.game->isLose());
    world.engine.Step(2);
    EXPECT_TRUE(player.IsShielded());
    EXPECT_FALSE(player.enemy) << "touching the catcher again under the shield does not engage it";
    EXPECT_FALSE(world.game->isLose());
    // The shield counts game seconds: 5 s are 300 frames of 1/60 s.
    world.engine.Step(290);
    // 2 + 290 = 292 frames have passed since the revive, just short of 300; the next 20 make 312,
    // just past it. Extra steps added in between would break this bracket.
    EXPECT_TRUE(player.IsShielded());
    world.engine.Step(20);
    EXPECT_FALSE(player.IsShielded());
    EXPECT_TRUE(player.gameObject()->activeSelf());
}

TEST(PlayerSurvival, EqualSizeStepsLetThePlayerEatForTheStepsWorth) {
    PlayerWorld world(LoadFixture("player_stay.json"), GameMode::Testing);
    world.WaitForPlay();
    PlayerController& player = *world.player();
    Enemy* twin = world.Fish("twin");
    ASSERT_EQ(player.curSkinScale, 1);
    ASSERT_EQ(twin->curSkinScale, 1);
    world.TapFish("twin");
    // The same twin catches the player in normal mode because the points are equal; here equal
    // size steps are enough to eat it.
    for (int i = 0; i < 180 && twin->gameObject()->activeSelf(); ++i) world.engine.Step(1);
    EXPECT_FALSE(twin->gameObject()->activeSelf());
    EXPECT_FALSE(world.game->isLose());
    // A step-1 fish is worth a fifth of the gap between the first two thresholds: (50 - 10) / 5.
    EXPECT_FLOAT_EQ(player.floatPoint, 18.0f);
    // The gain is the step's 8, so 10 + 8 = 18; the twin's own 10 points would have given 20.
    EXPECT_EQ(player.point, 18);
}

TEST(PlayerLastFish, TheLastSmallerFishIsAlwaysEatenSometimesAfterAFight) {
    int fights = 0;
    const int runs = 20;
    for (int seed = 1; seed <= runs; ++seed) {
        // Seeding comes before the world is built, so random draws made while building the level
        // repeat as well.
        engine::Random::InitState(static_cast<uint64_t>(seed));
        PlayerWorld world(LoadFixture("player_last.json"));
        world.WaitForPlay();
        Enemy* last = world.Fish("last");
        world.TapFish("last");
        bool fought = false;
        for (int i = 0; i < 300 && last->gameObject()->activeSelf(); ++i) {
            world.engine.Step(1);
            // A fight shows as play being off while the fish is still there. The second condition
            // keeps a stop after the bite, such as the win, from counting as a fight.
            fought = fought || (!world.game->isPlay() && last->gameObject()->activeSelf());
        }
        EXPECT_FALSE(last->gameObject()->activeSelf()) << "seed " << seed;
        EXPECT_EQ(world.player()->point, 13) << "seed " << seed;
        EXPECT_TRUE(world.game->isWin()) << "seed " << seed;
        EXPECT_FALSE(world.game->isLose()) << "seed " << seed;
        fights += fought ? 1 : 0;
    }
    // A fight comes in three cases out of ten; these seeds give some of each.
    EXPECT_GT(fights, 0);
    // Which seeds fight depends on the draws made before the contact, so changing their number or
    // order can shift the count. At three in ten, 20 runs without a fight have a chance of about
    // 0.7^20, or 0.0008.
    EXPECT_LT(fights, runs);
}

// Pairs a level's trail index with whether the fish should wear a trail.
struct TrailCase {
    int trailNum;
    bool wears;
};

TEST(PlayerTrail, ATrailIndexTheCatalogueDoesNotHoldLeavesNoTrail) {
    // Six trails give the indices 0 to 5, so 6 is the first one past the end. Negative values are
    // not all alike: -1 still gives a trail, while -5 gives none.
    const TrailCase cases[] = {{2, true}, {-1, true}, {6, false}, {99, false}, {-5, false}};
    for (const TrailCase& c : cases) {
        LevelData level = LoadFixture("player_stay.json");
        level.player.trailNum = c.trailNum;
        PlayerWorld world(level, GameMode::Normal, {"Bubbles", "Sparks", "Ribbon", "Stars", "Ink", "Glow"});
        PlayerController& player = *world.player();
        EXPECT_EQ(static_cast<bool>(player.trail), c.wears) << c.trailNum;
        if (c.trailNum == 2 && player.trail) {
            EXPECT_EQ(player.trail->name, "Ribbon");
        }
        // Switching the trail on and off must also work for a fish without one, as in the last
        // three cases; getting through both calls is the check.
        player.PlayTrail(true);
        player.PlayTrail(false);
    }
}

}  // namespace
}  // namespace reefbite::testing
