// What the player fish wears: the saved skin, capped to the shop's fish, and the mutation's skin.
#include <gtest/gtest.h>

#include "PlayerWorld.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"

namespace reefbite::testing {
namespace {

/// The skeleton the shop's fish `fish` is drawn with.
const engine::SkeletonData* SkeletonOfFish(int fish) {
    auto t = ShopCatalogue::Current().GetFish(fish);
    if (!t) return nullptr;
    engine::GameObject* g = engine::Instantiate(*t);
    auto* anim = g->GetComponentInChildren<engine::SkeletonAnimation>(true);
    const engine::SkeletonData* data = anim ? anim->skeletonData.get() : nullptr;
    engine::Destroy(g);
    return data;
}

const engine::SkeletonData* SkeletonWorn(const PlayerController& player) {
    engine::GameObject* skin = player.GetBodyFish();
    auto* anim = skin ? skin->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
    return anim ? anim->skeletonData.get() : nullptr;
}

TEST(PlayerSkin, TheSavedFishIsWornAndOneBeyondTheShopShowsAsTheLast) {
    PlayerWorld world(LoadFixture("player_stay.json"));
    PlayerController& player = *world.player();
    const int last = ShopCatalogue::MAX_FISH - 1;
    const std::pair<int, int> cases[] = {{0, 0}, {5, 5}, {last, last}, {last + 17, last}};
    for (auto [saved, shown] : cases) {
        world.data->SetCurrentFish(saved);
        player.InitSkin();
        ASSERT_NE(player.GetBodyFish(), nullptr) << saved;
        EXPECT_EQ(player.GetBodyFish()->name, std::to_string(saved)) << "named after the saved fish";
        EXPECT_EQ(SkeletonWorn(player), SkeletonOfFish(shown)) << saved;
        EXPECT_NE(player.baseAnim, nullptr) << "the new body's animation wrapper is the one used";
        world.engine.Step(1);
    }
}

TEST(PlayerSkin, AMutationPutsOnAnotherFishForTheRestOfTheLevel) {
    PlayerWorld world(LoadFixture("player_stay.json"));
    world.WaitForPlay();
    PlayerController& player = *world.player();
    world.data->SetCurrentFish(3);
    player.Init(false);
    ASSERT_EQ(SkeletonWorn(player), SkeletonOfFish(3));
    player.PlayerMutate(30, SetPointType::Add);
    world.Seconds(4);
    const engine::SkeletonData* mutated = SkeletonWorn(player);
    EXPECT_NE(mutated, SkeletonOfFish(3));
    EXPECT_NE(mutated, nullptr);
    player.SetInitPoint(0.5f);  // as a revive re-applies the looks
    EXPECT_EQ(SkeletonWorn(player), mutated);
}

TEST(PlayerHat, TheSavedHatSitsOnTheHeadAndHatZeroShowsNothing) {
    PlayerWorld world(LoadFixture("player_stay.json"));
    PlayerController& player = *world.player();
    world.data->SetCurrentHat(3);
    player.Init(true);
    world.engine.Step(2);
    ASSERT_NE(player.GetHat(), nullptr);
    EXPECT_NE(player.GetHat()->GetComponent<engine::SpriteRenderer>(), nullptr) << "hat 3 is drawn";
    EXPECT_EQ(player.GetHat()->parent(), player.head.get()) << "worn on the head's seat";

    world.data->SetCurrentHat(0);
    player.InitHat(-1);
    world.engine.Step(1);
    ASSERT_NE(player.GetHat(), nullptr);
    EXPECT_EQ(player.GetHat()->GetComponent<engine::SpriteRenderer>(), nullptr) << "no hat is an empty seat";
}

}  // namespace
}  // namespace reefbite::testing
