// Poison clouds: points drain once a second while the player fish stays inside, the first tick about
// 0.2 seconds in; brushing the cloud, a shield or a won level cost nothing.
#include <gtest/gtest.h>

#include "HazardWorld.h"
#include "game/items/PoisonItem.h"

namespace reefbite::testing {
namespace {

constexpr engine::Vec2 CLOUD{-12, -10};
constexpr engine::Vec2 AWAY{-4, -10};

TEST(HazardPoison, TheFirstTickComesAFifthOfASecondInThenOneEverySecond) {
    HazardWorld world(LoadFixture("hazards_move.json"));
    PlayerController& fish = world.fish();
    ASSERT_EQ(fish.point, 100);
    world.Put(CLOUD);
    // A tick swells the label for 0.25 s before the points drop.
    world.Seconds(0.4f);
    EXPECT_EQ(fish.point, 100);
    world.Seconds(0.15f);
    EXPECT_EQ(fish.point, 95) << "first tick about 0.2 s in";
    EXPECT_EQ(world.canvas->flashScreens(), 1);
    world.Seconds(0.8f);
    EXPECT_EQ(fish.point, 95);
    world.Seconds(0.3f);
    EXPECT_EQ(fish.point, 90) << "the next a second later";
    world.Seconds(1.0f);
    EXPECT_EQ(fish.point, 85);
    world.Put(AWAY);
    world.Seconds(2.0f);
    EXPECT_EQ(fish.point, 85) << "leaving stops the drain";
    EXPECT_FALSE(world.Entity<PoisonItem>("cloud")->isPoison);
}

struct SpareCase {
    const char* name;
    void (*before)(HazardWorld&);  // what happens before the fish swims into the cloud
    float stay;                    // seconds in the cloud
    friend void PrintTo(const SpareCase& c, std::ostream* os) { *os << c.name; }
};

class HazardPoisonSpares : public ::testing::TestWithParam<SpareCase> {};

TEST_P(HazardPoisonSpares, TakesNoPoints) {
    HazardWorld world(LoadFixture("hazards_move.json"));
    GetParam().before(world);
    world.Put(CLOUD);
    world.Seconds(GetParam().stay);
    world.Put(AWAY);
    world.Seconds(1.5f);
    EXPECT_EQ(world.fish().point, 100);
    EXPECT_EQ(world.canvas->flashScreens(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HazardPoisonSpares,
    ::testing::Values(SpareCase{"BrushingTheCloud", [](HazardWorld&) {}, 0.15f},
                      SpareCase{"Shielded", [](HazardWorld& w) { w.fish().ShieldUp(true); }, 2.5f},
                      SpareCase{"LevelWon", [](HazardWorld& w) { w.game->MarkWon(); }, 2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HazardPoison, WinningStopsADrainAlreadyRunning) {
    HazardWorld world(LoadFixture("hazards_move.json"));
    world.Put(CLOUD);
    world.Seconds(0.6f);
    ASSERT_EQ(world.fish().point, 95);
    world.game->MarkWon();
    world.Seconds(2.5f);
    EXPECT_EQ(world.fish().point, 95);
}

TEST(HazardPoison, DrainingToNothingKillsTheFish) {
    LevelData level = LoadFixture("hazards_move.json");
    level.player.point = 8;
    HazardWorld world(level);
    world.Put(CLOUD);
    world.Seconds(0.6f);
    EXPECT_EQ(world.fish().point, 3);
    EXPECT_FALSE(world.canvas->animHungerDead());
    world.Seconds(1.1f);
    EXPECT_TRUE(world.canvas->animHungerDead()) << "the second tick takes it below 0";
}

}  // namespace
}  // namespace reefbite::testing
