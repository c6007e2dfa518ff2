// Where a tap takes a stay fish: anywhere on the drawn fish, tail and fins included, with a little
// room for a finger; between two fish the one whose outline is nearer; and a tap that comes while the
// player's fish cannot dash yet is carried out as soon as it can.
#include <gtest/gtest.h>

#include "../player/PlayerWorld.h"
#include "art/FishArt.h"
#include "engine/anim/SkeletonRenderer.h"

namespace reefbite::testing {
namespace {

using engine::Vec2;

/// Where the fish is drawn: its art's outline box through the transform its skeleton is drawn with.
struct Drawn {
    engine::Affine2 toWorld;
    engine::Rect box;
    Vec2 At(float fx, float fy) const {
        return toWorld.Apply({box.Min().x + box.size.x * fx, box.Min().y + box.size.y * fy});
    }
};
Drawn DrawnFish(Enemy& fish, int skin) {
    auto* skeleton = fish.gameObject()->GetComponentInChildren<engine::SkeletonRenderer>();
    EXPECT_NE(skeleton, nullptr);
    return {skeleton ? skeleton->transform().localToWorld() : engine::Affine2{}, FishArt::Bounds(skin)};
}

TEST(TapReach, ATapOnTheHeadTheMiddleOrTheTailSelectsTheFish) {
    struct Case {
        const char* where;
        float along;  // share of the drawn length from the tail
    };
    const Case cases[] = {{"tail", 0.06f}, {"rear body", 0.3f}, {"middle", 0.5f}, {"head", 0.94f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        PlayerWorld world(LoadFixture("tap_reach.json"));
        world.WaitForPlay();
        Enemy* fish = world.Fish("long");
        ASSERT_NE(fish, nullptr);
        const Vec2 at = DrawnFish(*fish, 5).At(c.along, 0.5f);
        world.Tap(at);
        EXPECT_TRUE(world.player()->isMove) << "tap at " << at.x << ", " << at.y;
        EXPECT_EQ(world.player()->position.xy(), fish->transform().position().xy());
    }
}

TEST(TapReach, ATapBesideTheOutlineCountsWithinAFingersWidthAndNotFarther) {
    struct Case {
        float beyond;  // world units past the head
        bool takes;
    };
    for (const Case c : {Case{0.1f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.beyond);
        PlayerWorld world(LoadFixture("tap_reach.json"));
        world.WaitForPlay();
        Enemy* fish = world.Fish("long");
        ASSERT_NE(fish, nullptr);
        const Vec2 head = DrawnFish(*fish, 5).At(1, 0.5f);
        world.Tap({head.x + c.beyond, head.y});
        EXPECT_EQ(world.player()->isMove, c.takes);
    }
}

TEST(TapReach, ATapBetweenTwoFishTakesTheOneWhoseOutlineIsNearer) {
    PlayerWorld world(LoadFixture("tap_reach.json"));
    world.WaitForPlay();
    Enemy* big = world.Fish("big");
    Enemy* small = world.Fish("small");
    ASSERT_TRUE(big && small);
    // The small fish's tail a quarter unit from the big one's head, level with it.
    const Vec2 bigHead = DrawnFish(*big, 2).At(1, 0.5f);
    const Vec2 smallTail = DrawnFish(*small, 7).At(0, 0.5f);
    const Vec2 shift = Vec2{bigHead.x + 0.25f, bigHead.y} - smallTail;
    small->transform().SetPosition(small->transform().position() + engine::Vec3(shift, 0));
    world.Seconds(0.05f);

    // Nearer the big fish's outline, though the small fish's middle is far nearer the finger.
    const Vec2 tap{bigHead.x + 0.08f, bigHead.y};
    ASSERT_LT((tap - small->transform().position().xy()).Length(),
              (tap - big->transform().position().xy()).Length());
    world.Tap(tap);
    ASSERT_TRUE(world.player()->isMove);
    EXPECT_EQ(world.player()->position.xy(), big->transform().position().xy());
}

TEST(TapReach, ATapDuringTheOpeningZoomOrADashIsCarriedOutWhenTheFishCanGo) {
    PlayerWorld world(LoadFixture("tap_reach.json"));
    world.engine.Step(2);  // the opening zoom has begun: the fish may not move yet
    ASSERT_TRUE(world.player()->isStop);
    world.TapFish("long");
    Enemy* first = world.Fish("long");
    EXPECT_NE(world.player()->position.xy(), first->transform().position().xy()) << "not yet";
    EXPECT_EQ(world.player()->KeptTap(), first->gameObject());
    world.WaitForPlay();
    world.engine.Step(2);
    EXPECT_TRUE(world.player()->isMove) << "the kept tap starts the dash once play begins";
    EXPECT_EQ(world.player()->position.xy(), first->transform().position().xy());

    // A tap during the dash is kept for its end; the fish goes on to it without another tap.
    world.TapFish("small");
    EXPECT_EQ(world.player()->position.xy(), first->transform().position().xy()) << "the dash goes on";
    Enemy* second = world.Fish("small");
    world.Seconds(3);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(world.player()->isMove || !second->gameObject()->activeSelf())
        << "after the first fish it dashes at the second";
    EXPECT_EQ(world.player()->position.xy(), second->transform().position().xy());
}

}  // namespace
}  // namespace reefbite::testing
