// What the player fish wears: the saved skin, capped to the shop's fish, the mutation's skin until a
// revive, and the hat.
#include <gtest/gtest.h>

#include "PlayerWorld.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"

namespace reefbite::testing {
namespace {

/// The skeleton the shop's fish `fish` is drawn with.
const engine::SkeletonData* SkeletonOfFish(int fish) {
    // A throwaway copy is made only to read which skeleton the fish uses, and it is destroyed
    // before returning. The tests compare the returned pointer by address and never read through
    // it.
    auto t = ShopCatalogue::Current().GetFish(fish);
    if (!t) return nullptr;
    engine::GameObject* g = engine::Instantiate(*t);
    auto* anim = g->GetComponentInChildren<engine::SkeletonAnimation>(true);
    const engine::SkeletonData* data = anim ? anim->skeletonData.get() : nullptr;
    engine::Destroy(g);
    return data;
}

// Gives null when the player has no body or the body has no animation. Inactive children are
// searched too, so a skin that is switched off is still found.
const engine::SkeletonData* SkeletonWorn(const PlayerController& player) {
    engine::GameObject* skin = player.GetBodyFish();
    auto* anim = skin ? skin->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
    return anim ? anim->skeletonData.get() : nullptr;
}

TEST(PlayerSkin, TheSavedFishIsWornAndOneBeyondTheShopShowsAsTheLast) {
    PlayerWorld world(LoadFixture("player_stay.json"));
    PlayerController& player = *world.player();
    // MAX_FISH is a count, so the highest fish index is one less; last + 17 is the case beyond the
    // shop.
    const int last = ShopCatalogue::MAX_FISH - 1;
    const std::pair<int, int> cases[] = {{0, 0}, {5, 5}, {last, last}, {last + 17, last}};
    for (auto [saved, shown] : cases) {
        world.data->SetCurrentFish(saved);
        player.InitSkin();
        ASSERT_NE(player.GetBodyFish(), nullptr) << saved;
        // The name and the look part ways for the capped case: saved as last + 17, the body is
        // named with that number while it wears the skeleton of last.
        EXPECT_EQ(player.GetBodyFish()->name, std::to_string(saved)) << "named after the saved fish";
        EXPECT_EQ(SkeletonWorn(player), SkeletonOfFish(shown)) << saved;
        EXPECT_NE(player.baseAnim, nullptr) << "the new body's animation wrapper is the one used";
        world.engine.Step(1);
    }
}

TEST(PlayerSkin, AMutationChangesTheFishUntilARevivePutsItsOwnLookBack) {
    LevelData level = LoadFixture("player_stay.json");
    // The mutation below leaves the player at 30 points, so 1000 keeps the twin far ahead and the
    // later tap has to end in a loss.
    std::get<FishData>(level.layers[0].enemies[2]).point = 1000;  // "twin" eats the player
    PlayerWorld world(level);
    world.WaitForPlay();
    PlayerController& player = *world.player();
    world.data->SetCurrentFish(3);
    world.data->SetCurrentHat(2);
    player.Init(false);
    ASSERT_EQ(SkeletonWorn(player), SkeletonOfFish(3));
    player.PlayerMutate(30, SetPointType::Add);
    // The mutation stops the fish and the play while it runs, so the tap at the twin has to wait
    // until it is over.
    world.Seconds(4);
    const engine::SkeletonData* mutated = SkeletonWorn(player);
    ASSERT_NE(mutated, nullptr);
    ASSERT_NE(mutated, SkeletonOfFish(3)) << "a mutation wears another fish";
    // Copied as a string, because the revive replaces the body it is read from; it serves only the
    // failure message.
    const std::string mutatedName = player.GetBodyFish()->name;

    world.TapFish("twin");
    // Steps up to 600 frames, ten seconds at 60 frames each, and leaves as soon as the lose dialog
    // is up.
    for (int i = 0; i < 600 && !world.canvas->dialogLose(); ++i) world.engine.Step(1);
    ASSERT_TRUE(world.canvas->dialogLose());
    EXPECT_EQ(SkeletonWorn(player), mutated) << "the mutation lasts until the revive";
    world.canvas->Revive();
    // The frames after the revive let objects whose removal waits for the end of a frame go, which
    // the count of bodies at the end relies on.
    world.engine.Step(2);

    EXPECT_EQ(SkeletonWorn(player), SkeletonOfFish(3)) << "was " << mutatedName;
    ASSERT_NE(player.GetBodyFish(), nullptr);
    EXPECT_EQ(player.GetBodyFish()->name, "3");
    EXPECT_EQ(player.GetBodyFish()->parent(), player.GetBody());
    ASSERT_NE(player.GetHat(), nullptr);
    EXPECT_EQ(player.GetHat()->name, "2");
    ASSERT_NE(player.head.get(), nullptr);
    EXPECT_EQ(player.GetHat()->parent(), player.head.get());
    bool headOnOwnSkin = false;
    // The head seat may be nested at any depth below the skin, so the walk goes up parent by
    // parent until it meets the body or runs out of parents.
    for (engine::GameObject* g = player.head.get(); g && !headOnOwnSkin; g = g->parent())
        headOnOwnSkin = g == player.GetBodyFish();
    EXPECT_TRUE(headOnOwnSkin) << "the hat sits on the own skin's seat";
    // Hats are looked up by fish and hat together, so this is hat 2 as placed for fish 3, not for
    // the fish of the mutation.
    const auto ownHat = ShopCatalogue::Current().GetHat(3, 2);
    ASSERT_NE(ownHat, nullptr);
    EXPECT_EQ(player.GetHat()->transform().localPosition(), ownHat->position) << "the own fish's hat";
    // Counts the body's direct children that hold an animation anywhere below them, active or not,
    // so a skin that was merely hidden would raise the count to 2.
    int bodies = 0;
    for (int i = 0; i < player.GetBody()->childCount(); ++i)
        if (player.GetBody()->GetChild(i)->GetComponentInChildren<engine::SkeletonAnimation>(true)) ++bodies;
    EXPECT_EQ(bodies, 1) << "the mutated skin is gone, not hidden beside the own one";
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
    // Hat 0 still gives an object. Whether a hat is visible shows in its sprite renderer, not in
    // the pointer being null.
    ASSERT_NE(player.GetHat(), nullptr);
    EXPECT_EQ(player.GetHat()->GetComponent<engine::SpriteRenderer>(), nullptr) << "no hat is an empty seat";
}

}  // namespace
}  // namespace reefbite::testing
