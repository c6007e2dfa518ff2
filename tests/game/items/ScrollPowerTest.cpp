// Magic scrolls eaten by the player fish: the shield and the rage last a time or a number of fish,
// the light widens the night circle for a time, the lightning strikes its listed fish once.
#include <gtest/gtest.h>

#include "HazardWorld.h"
#include "engine/render/Renderer.h"

namespace reefbite::testing {
namespace {

constexpr engine::Vec2 SCROLL_AT{-6, -10};

/// A world whose level holds scroll "s" beside the player fish, set up by `configure`.
LevelData WithScroll(ScrollType type, void (*configure)(ScrollData&) = nullptr) {
    LevelData level = LoadFixture("hazards_move.json");
    ScrollData s = Scroll("s", SCROLL_AT, type);
    // Runs before the scroll is placed, because the level takes its own copy and later changes to
    // s would not reach it.
    if (configure) configure(s);
    Place(level, s);
    return level;
}

/// The fish swims onto the scroll and bites it; whether its power started.
bool EatScroll(HazardWorld& world) {
    // Success is judged by the power being on, not by the scroll vanishing: an eaten scroll stays
    // active while its power lasts.
    world.Put(SCROLL_AT);
    MagicScrollItem* s = world.Entity<MagicScrollItem>("s");
    return world.RunUntil([&] { return s->IsPowerOn(); }, 2);
}

/// The fish swims onto fish `id` and bites it; whether it was eaten.
bool EatFish(HazardWorld& world, const std::string& id) {
    // The fish pointer is taken before the bite and stays usable after it, since an eaten fish is
    // deactivated rather than destroyed.
    Enemy* e = world.Fish(id);
    world.Put(e->transform().position().xy());
    return world.RunUntil([&] { return !e->gameObject()->activeSelf(); }, 2);
}

// The checks bracket each change: at 2.8 s there are 2.2 s left and no blinking, at 3.2 s there
// are 1.8 s left and it blinks, at 4.9 s the shield still holds and at 5.1 s it is gone.
TEST(ScrollPower, ATimedShieldBlinksThroughItsLastTwoCountedSecondsAndDrops) {
    HazardWorld world(WithScroll(ScrollType::Blue, [](ScrollData& s) { s.shield = {Duration::Time, 5, 0}; }));
    PlayerController& fish = world.fish();
    MagicScrollItem* scroll = world.Entity<MagicScrollItem>("s");
    ASSERT_TRUE(EatScroll(world));
    EXPECT_EQ(fish.scroll.get(), scroll);
    EXPECT_TRUE(fish.IsShielded());
    EXPECT_TRUE(scroll->shield.isShield);
    EXPECT_FALSE(scroll->IsFloating()) << "an eaten scroll can no longer be touched";
    // Game seconds: a 5 s shield lasts 5 s.
    world.Seconds(2.8f);
    EXPECT_FALSE(scroll->fadeShield.IsActive());
    EXPECT_NEAR(scroll->shield.time, 5 - 2.8f, 0.05f);
    world.Seconds(0.4f);
    EXPECT_TRUE(scroll->fadeShield.IsActive()) << "in its last 2 seconds the shield blinks";
    world.Seconds(1.7f);
    EXPECT_TRUE(fish.IsShielded());
    world.Seconds(0.2f);
    EXPECT_FALSE(fish.IsShielded());
    EXPECT_FALSE(scroll->shield.isShield);
    EXPECT_FALSE(scroll->fadeShield.IsActive());
    // The fish's shield object is shared by later shields, so a fade that stopped halfway would
    // leave the next one half transparent.
    EXPECT_EQ(fish.shield->GetComponent<engine::Renderer>()->color.a, 1)
        << "opaque again for the next shield";
    EXPECT_FALSE(scroll->gameObject()->activeSelf());
    EXPECT_TRUE(scroll->IsFloating()) << "ready for reuse";
    EXPECT_FALSE(fish.scroll);
}

struct TurnCase {
    const char* name;
    ScrollType type;
    int turns;
    // How many fish it takes to end the power. It differs from turns when turns is 0: that power
    // still starts and ends with the first fish.
    int fishToEnd;
    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class ScrollTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ScrollTurns, ThePowerEndsAtItsLastCountedFish) {
    const TurnCase& c = GetParam();
    LevelData level = WithScroll(c.type);
    // Place appends to the first layer, so the scroll is its last entity. std::get throws if
    // another kind of entity ever comes last.
    auto& s = std::get<ScrollData>(level.layers[0].enemies.back());
    // Both powers get the same setting, so the body need not choose by type; the scroll's type
    // decides which one is used.
    s.shield = s.carnage = {Duration::Turns, 0, c.turns};
    HazardWorld world(level);
    PlayerController& fish = world.fish();
    MagicScrollItem* scroll = world.Entity<MagicScrollItem>("s");
    // Rage and shield show in different places on the fish, so this picks the one that the case is
    // about.
    auto powerShown = [&] { return c.type == ScrollType::Red ? fish.isCarnage : fish.IsShielded(); };
    ASSERT_TRUE(EatScroll(world));
    EXPECT_TRUE(powerShown());
    world.Seconds(3);
    EXPECT_TRUE(powerShown()) << "turns do not run out with time";
    const char* prey[] = {"t1", "t2", "t3"};
    // Checked after each fish, so a power that ends too early fails as surely as one that lasts
    // too long. With three turns it must hold after the first and second fish and be gone after
    // the third.
    for (int eaten = 1; eaten <= c.fishToEnd; ++eaten) {
        ASSERT_TRUE(EatFish(world, prey[eaten - 1]));
        const bool last = eaten == c.fishToEnd;
        EXPECT_EQ(powerShown(), !last) << "after fish " << eaten;
        EXPECT_EQ(scroll->gameObject()->activeSelf(), !last);
    }
    EXPECT_FALSE(fish.scroll);
    EXPECT_FALSE(scroll->carnage.isCarnage);
    EXPECT_FALSE(scroll->shield.isShield);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollTurns,
                         ::testing::Values(TurnCase{"RageForThree", ScrollType::Red, 3, 3},
                                           TurnCase{"RageForNone", ScrollType::Red, 0, 1},
                                           TurnCase{"ShieldForOne", ScrollType::Blue, 1, 1},
                                           TurnCase{"ShieldForTwo", ScrollType::Blue, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollPower, ATimedRageLetsTheFishEatABiggerOneUntilItRunsOut) {
    HazardWorld world(WithScroll(ScrollType::Red, [](ScrollData& s) { s.carnage = {Duration::Time, 2, 0}; }));
    PlayerController& fish = world.fish();
    ASSERT_TRUE(EatScroll(world));
    EXPECT_TRUE(fish.isCarnage);
    // Without the rage a fish of 500 points could not be eaten at 100. The meal adds its full
    // worth: 100 + 500 = 600.
    ASSERT_TRUE(EatFish(world, "big")) << "500 points against 100";
    EXPECT_EQ(fish.point, 600);
    EXPECT_FALSE(world.game->isLose());
    world.Seconds(2.0f);  // 2 game seconds from the scroll, some of them spent eating
    EXPECT_FALSE(fish.isCarnage);
    EXPECT_FALSE(world.Entity("s")->activeSelf());
}

TEST(ScrollPower, LightningStrikesTheListedFishThatAreLeftOnConsecutiveFrames) {
    HazardWorld world(WithScroll(ScrollType::Black, [](ScrollData& s) {
        // The already eaten t3 is placed between the other two on purpose: a strike wasted on it
        // would put a gap between the hits on t1 and t2.
        s.damagedEnemies = {{"t1", 4}, {"t3", 10}, {"t2", 10}};
    }));
    PlayerController& fish = world.fish();
    ASSERT_TRUE(EatFish(world, "t3"));
    // Taken after t3 is eaten and before the lightning, so the later difference counts the
    // lightning's kills alone.
    const int eaten = world.game->enemyCount;
    ASSERT_TRUE(EatScroll(world));
    EXPECT_FALSE(world.game->isPlay()) << "play pauses while the lightning charges";
    EXPECT_TRUE(fish.isStop);
    Enemy* t1 = world.Fish("t1");
    Enemy* t2 = world.Fish("t2");
    // -1 means not seen yet, so each event keeps the first frame on which it shows. The condition
    // below doubles as a frame counter, as RunUntil calls it before each step.
    int frame = 0, t1Died = -1, t2Hit = -1;
    world.RunUntil(
        [&] {
            ++frame;
            if (t1Died < 0 && !t1->gameObject()->activeSelf()) t1Died = frame;
            if (t2Hit < 0 && t2->point != 40) t2Hit = frame;
            return world.game->isPlay();
        },
        2);
    EXPECT_NEAR(t1Died, 30, 2) << "the strikes come after half a second";
    EXPECT_EQ(t2Hit, t1Died + 1) << "the eaten fish is skipped without a frame";
    // t2 starts at 40 and loses 10, so it survives, while 4 damage is enough to kill t1. That is
    // why the count above rises by one and not by two.
    EXPECT_EQ(t2->point, 30);
    EXPECT_EQ(world.game->enemyCount, eaten + 1) << "a fish the lightning kills counts";
    EXPECT_EQ(PoolingLightning::instance->GetActiveObjects(), 2) << "one bolt per strike";
    EXPECT_FALSE(fish.isStop);
    EXPECT_FALSE(world.Entity("s")->activeSelf());
}

TEST(ScrollPower, LightWidensTheNightCircleThenShrinksItOverTheLightTimeLeft) {
    HazardWorld world(WithScroll(ScrollType::Yellow, [](ScrollData& s) { s.lightTime = 5; }));
    engine::Transform& vision = world.canvas->visionObject()->transform();
    ASSERT_TRUE(EatScroll(world));
    // Follows the circle through its life: full width 3 after 1 s, between 3 and 1 at 2.5 s, and
    // back to 1 by 5.9 s, after the scroll itself has gone at 5 s.
    world.Seconds(1.0f);
    EXPECT_NEAR(vision.localScale().x, 3, 0.05f);
    world.Seconds(1.5f);
    EXPECT_LT(vision.localScale().x, 3);
    EXPECT_GT(vision.localScale().x, 1);
    MagicScrollItem* scroll = world.Entity<MagicScrollItem>("s");
    world.Seconds(2.6f);  // 5 game seconds
    EXPECT_FALSE(scroll->gameObject()->activeSelf());
    world.Seconds(0.8f);
    EXPECT_FLOAT_EQ(vision.localScale().x, 1);
}

TEST(ScrollPower, InSurvivalAShieldedFishIsNotCaughtByABiggerOne) {
    // The unshielded run is the control: it proves that the big fish does catch the player here,
    // so the shielded result is not just a missed contact. Each run needs its own world because
    // the first one ends in a loss.
    for (bool shielded : {false, true}) {
        SCOPED_TRACE(shielded ? "shielded" : "unshielded");
        HazardWorld world(WithScroll(ScrollType::Blue), GameMode::Testing);
        if (shielded) {
            ASSERT_TRUE(EatScroll(world));
        }
        world.Put(world.Fish("big")->transform().position().xy());
        world.Seconds(0.3f);
        EXPECT_EQ(world.game->isLose(), !shielded);
        // The fish must not even hold the big one as its current enemy, which would leave a fight
        // pending once the shield drops.
        EXPECT_EQ(static_cast<bool>(world.fish().enemy), !shielded);
    }
}

TEST(ScrollPower, OnlyAFloatingScrollLeavesPlayWithTheCameraZone) {
    for (bool eaten : {false, true}) {
        SCOPED_TRACE(eaten ? "eaten" : "floating");
        HazardWorld world(WithScroll(ScrollType::Blue));
        if (eaten) {
            ASSERT_TRUE(EatScroll(world));
        }
        engine::GameObject* scroll = world.Entity("s");
        // Far above the camera zone. A floating scroll is deactivated there, but an eaten one must
        // stay active, since it still carries the running power.
        scroll->transform().SetPosition({0, 40, 0});
        world.Seconds(0.1f);
        EXPECT_EQ(scroll->activeSelf(), eaten);
    }
}

}  // namespace
}  // namespace reefbite::testing
