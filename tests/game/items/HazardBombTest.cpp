// Bombs: the boundary slows an unshielded fish; touching the bomb blows it up with a blast ring, kills
// an unshielded fish and spares a shielded one; either way time runs at normal speed again and the
// bomb is gone.
#include <gtest/gtest.h>

#include "HazardWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/BlastWave.h"
#include "game/items/BombItem.h"
#include "game/items/PoolingBlast.h"

namespace reefbite::testing {
namespace {

using engine::GameObject;

// Has to match where the level file puts the bomb: the fish is placed relative to this point, and
// the ring's centre is compared with it exactly.
constexpr engine::Vec2 BOMB{12, -10};

/// The first blast ring in play, or null.
BlastWave* RingInPlay() {
    // An active object counts as in play. The first match is enough because the test that calls
    // this sets off one bomb.
    for (GameObject* g : PoolingBlast::instance->pooledObjects)
        if (g->activeSelf()) return g->GetComponent<BlastWave>();
    return nullptr;
}

TEST(HazardBomb, NoPointsLabelHidesABomb) {
    HazardWorld world(LoadFixture("hazards_move.json"));
    const auto* bomb = world.Entity("bomb")->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(world.fish().textPoint, nullptr);
    const auto* label = world.fish().textPoint->GetComponent<engine::Renderer>();
    ASSERT_NE(label, nullptr);
    // Drawn later means on top: a later sorting layer, or a higher order in the same one.
    const auto key = [](const engine::Renderer* r) { return std::pair{r->sortingLayer(), r->sortingOrder}; };
    // Pairs compare the layer first and the order only on a tie, so layer 2 with order 0 beats
    // layer 1 with order 9.
    EXPECT_GT(key(bomb), key(label));
}

TEST(HazardBomb, TheBoundarySlowsOnlyAnUnshieldedFish) {
    // A new world for each case keeps the shield and the time scale of one from affecting the
    // other.
    for (bool shielded : {false, true}) {
        SCOPED_TRACE(shielded ? "shielded" : "unshielded");
        HazardWorld world(LoadFixture("hazards_move.json"));
        if (shielded) world.fish().ShieldUp(true);
        world.Put(BOMB + engine::Vec2{0, 1.6f});  // inside the boundary, clear of the bomb
        world.Seconds(0.1f);
        EXPECT_FLOAT_EQ(engine::Time::Current().timeScale, shielded ? 1.0f : 0.2f);
        EXPECT_FALSE(world.Entity<BombItem>("bomb")->IsExploding());
    }
}

// Slow motion has to end whichever side leaves: first the fish moves out, then it goes back in and
// the bomb is moved away instead.
TEST(HazardBomb, SwervingOutOfTheBoundaryEndsTheSlowMotion) {
    HazardWorld world(LoadFixture("hazards_move.json"));
    world.Put(BOMB + engine::Vec2{0, 1.6f});
    world.Seconds(0.1f);
    ASSERT_FLOAT_EQ(engine::Time::Current().timeScale, 0.2f);
    world.Put(BOMB + engine::Vec2{0, 4});
    world.Seconds(0.1f);
    EXPECT_FLOAT_EQ(engine::Time::Current().timeScale, 1.0f);
    EXPECT_TRUE(world.Entity("bomb")->activeSelf()) << "the bomb is still armed";

    world.Put(BOMB + engine::Vec2{0, 1.6f});
    world.Seconds(0.1f);
    ASSERT_FLOAT_EQ(engine::Time::Current().timeScale, 0.2f);
    // The fish stays where it was while the bomb jumps 28 units along x, so the time scale has to
    // recover without the fish moving.
    world.Entity("bomb")->transform().SetPosition({40, -10, 0});
    world.Seconds(0.2f);
    EXPECT_FALSE(world.Entity("bomb")->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::Current().timeScale, 1.0f)
        << "nor when the bomb drifts out of view with the fish inside";
}

// Both times are measured from the moment the test first sees the bomb exploding, not from when
// the fish is placed.
struct BlastCase {
    const char* name;
    bool shielded;
    double deathAt;  // game seconds after the touch; negative: the fish lives
    double goneAt;
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }
};

class HazardBombBlast : public ::testing::TestWithParam<BlastCase> {};

TEST_P(HazardBombBlast, ExplodesThenGoes) {
    const BlastCase& c = GetParam();
    HazardWorld world(LoadFixture("hazards_move.json"));
    PlayerController& fish = world.fish();
    if (c.shielded) fish.ShieldUp(true);
    // Read before the touch, because the explosion cuts an unshielded fish's speed to 0.5 while a
    // shielded one must keep this value.
    const float speed = fish.speed;
    BombItem* bomb = world.Entity<BombItem>("bomb");
    world.Put(BOMB);
    ASSERT_TRUE(world.RunUntil([&] { return bomb->IsExploding(); }, 0.2f));
    // Game time, not wall-clock time, so slow motion during the approach or the blast does not
    // distort the measured delays.
    const double touched = engine::Time::Current().time;

    EXPECT_FALSE(bomb->itemSprite->enabled()) << "the bomb is replaced by its explosion";
    EXPECT_FALSE(bomb->boundary->activeSelf());
    EXPECT_TRUE(bomb->explodeVfx->gameObject()->activeSelf());
    BlastWave* ring = RingInPlay();
    // Stops here on null, since the next check reads the ring's position.
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->transform().position().xy(), BOMB);
    EXPECT_FLOAT_EQ(fish.speed, c.shielded ? speed : 0.5f);

    double diedAt = -1, goneAt = -1;
    // Notes the first moment of each event, with -1 meaning not seen yet, and stops once the bomb
    // is gone. A death after that would go unnoticed, so deathAt must come before goneAt, as 0.1
    // does before 0.3. If the bomb stays for the whole 5 s, goneAt remains -1 and the check below
    // fails.
    world.RunUntil(
        [&] {
            const double t = engine::Time::Current().time - touched;
            if (diedAt < 0 && world.canvas->animHungerDead()) diedAt = t;
            if (goneAt < 0 && !bomb->gameObject()->activeSelf()) goneAt = t;
            return goneAt >= 0;
        },
        5);
    // Events are noticed between steps, so a measured time may be off by up to one frame: 0.2 s
    // passes from about 0.183 to 0.217.
    constexpr double FRAME = 1.0 / 60;
    if (c.deathAt < 0) {
        EXPECT_LT(diedAt, 0) << "the shield saves the fish";
    } else {
        EXPECT_NEAR(diedAt, c.deathAt, FRAME);
    }
    EXPECT_NEAR(goneAt, c.goneAt, FRAME);
    EXPECT_FLOAT_EQ(engine::Time::Current().timeScale, 1.0f);
    if (c.shielded) {
        EXPECT_TRUE(fish.gameObject()->activeSelf()) << "and it plays on";
    }
}

// The name function labels the runs by case instead of by index, so names must be unique and free
// of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, HazardBombBlast,
                         ::testing::Values(BlastCase{"Unshielded", false, 0.1, 0.3},
                                           BlastCase{"Shielded", true, -1, 0.2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the swerving test, this one never puts the fish in the boundary: the bomb must go without
// a touch, and time must simply stay at normal speed.
TEST(HazardBomb, ABombLeavingTheCameraZoneGoesBackToItsPool) {
    HazardWorld world(LoadFixture("hazards_move.json"));
    GameObject* bomb = world.Entity("bomb");
    bomb->transform().SetPosition({40, -10, 0});
    world.Seconds(0.1f);
    EXPECT_FALSE(bomb->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::Current().timeScale, 1.0f);
}

}  // namespace
}  // namespace reefbite::testing
