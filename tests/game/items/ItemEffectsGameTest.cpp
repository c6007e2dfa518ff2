// Items and effects in the built game: the level's item spawner drifting carriers through the camera
// zone, and the effects the player fish and the fish take from the scene's pools.
#include <gtest/gtest.h>

#include "app/GameHarness.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "game/enemies/Enemy.h"
#include "game/items/BoostItem.h"
#include "game/items/ItemTemplates.h"
#include "game/items/PoolingFishSoul.h"
#include "game/items/PoolingItems.h"
#include "game/items/PoolingPoint.h"
#include "game/items/PoolingRipples.h"
#include "game/items/PoolingVfxEat.h"
#include "game/play/LevelBuilder.h"
#include "game/play/LevelManager.h"
#include "game/player/PlayerController.h"

namespace reefbite::testing {
namespace {

using engine::GameObject;

/// The first object of `pool` in use, or null.
GameObject* InUse(const std::vector<GameObject*>& pool) {
    for (GameObject* g : pool)
        if (g->activeSelf()) return g;
    return nullptr;
}

// Steps a whole built game rather than a bare world, so a test sees input, physics, the scene's
// pools and the label working together. The game is built again for each test, so points and pools
// start fresh.
class ItemsInGame : public ::testing::Test {
protected:
    explicit ItemsInGame(const char* fixture = "items_move.json") : game(Options(fixture)) {
        // Google Test's fatal assertions return from the function and so cannot be used in a
        // constructor, which leaves EXPECT here. The wait below checks the player instance before
        // calling player(), because that call dereferences the pointer and the instance may still
        // be null in the first frames.
        EXPECT_TRUE(game.built);
        game.StepUntil([&] { return game.gm().isPlay() && PlayerController::instance && !player().isStop; },
                       10);
    }
    PlayerController& player() { return *PlayerController::instance; }
    // Searches inactive fish too, so a fish that was already eaten or killed is still found; an
    // enemy without a LevelEntity is skipped.
    Enemy* Fish(const std::string& id) {
        for (Enemy* e : game.gm().level->GetComponentsInChildren<Enemy>(true))
            if (auto* entity = e->GetComponent<LevelEntity>(); entity && entity->id == id) return e;
        return nullptr;
    }
    // Turns a world position into the screen point that input expects. Press and release are fed
    // on separate frames, so the game sees a full tap and not a press that is gone before a step
    // has run.
    void Tap(engine::Vec2 world) {
        engine::Input::FeedPress(engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy());
        game.Step();
        engine::Input::FeedRelease();
        game.Step();
    }
    GameHarness game;
};

TEST_F(ItemsInGame, ATapThatSendsTheFishShowsARippleThere) {
    ASSERT_EQ(InUse(PoolingRipples::instance->pooledObjects), nullptr);
    Tap({4, 1});
    GameObject* ripple = InUse(PoolingRipples::instance->pooledObjects);
    ASSERT_NE(ripple, nullptr);
    EXPECT_NEAR(ripple->transform().position().x, 4, 0.01);
    EXPECT_NEAR(ripple->transform().position().y, 1, 0.01);
    // The ripple has to go back by itself: no second tap or other call releases it.
    game.StepSeconds(2.6);
    EXPECT_EQ(InUse(PoolingRipples::instance->pooledObjects), nullptr) << "back in its pool";
}

TEST_F(ItemsInGame, EatingAFishShowsTheBurstAndTheGainFlyingIntoTheLabel) {
    Enemy* small = Fish("small");
    ASSERT_NE(small, nullptr);
    // Putting the prey on the player makes them touch without waiting for either to swim. The
    // burst comes first and the flying gain after it, hence two waits in this order.
    small->transform().SetPosition(player().transform().position());
    ASSERT_TRUE(game.StepUntil([&] { return InUse(PoolingVfxEat::instance->pooledObjects) != nullptr; }, 1));
    ASSERT_TRUE(game.StepUntil([&] { return InUse(PoolingPoint::instance->pooledObjects) != nullptr; }, 2));
    GameObject* gain = InUse(PoolingPoint::instance->pooledObjects);
    // The fish is worth 1, so the label, which starts at 10, reads 11 once the gain has landed.
    EXPECT_EQ(gain->GetComponent<engine::TextLabel>()->text, "1");
    game.StepSeconds(0.6);
    EXPECT_FALSE(gain->activeSelf()) << "landed in the label";
    EXPECT_EQ(player().GetTextPointText(), "11");
}

TEST_F(ItemsInGame, APickupStrikesASlashOverTheLabel) {
    BoostData d;
    // With 10 points at the start, a coefficient of 2 gives the 20 expected below.
    d.coef = 2;
    GameObject* boost =
        engine::Instantiate(*ItemTemplates::Boost(d), nullptr, player().transform().position());
    ASSERT_TRUE(game.StepUntil([&] { return !boost->activeSelf(); }, 2));
    EXPECT_EQ(player().point, 20);
    ASSERT_TRUE(game.StepUntil([&] { return InUse(PoolingPoint::instance->pooledSlashes) != nullptr; }, 1));
}

TEST_F(ItemsInGame, AFishKilledByDamageLeavesASoulAtTwiceItsSize) {
    Enemy* small = Fish("small");
    // Setting the points to 0 kills the fish directly, with no bite by the player, so the soul
    // must come from the damage path.
    small->SetPoint(0, true);
    GameObject* soul = InUse(PoolingFishSoul::instance->pooledObjects);
    ASSERT_NE(soul, nullptr);
    EXPECT_FALSE(small->gameObject()->activeSelf());
    // The soul is sized from the dead fish, whose transform can still be read because the object
    // is deactivated and not destroyed.
    EXPECT_NEAR(soul->transform().localScale().x, small->transform().localScale().x * 2, 1e-4);
    EXPECT_EQ(game.gm().enemyCount, 1);
}

class ItemSpawnerInGame : public ItemsInGame {
protected:
    ItemSpawnerInGame() : ItemsInGame("items_spawner.json") {}
};

TEST_F(ItemSpawnerInGame, TheLevelsSpawnerDriftsCarriersThroughTheCameraZoneAndBack) {
    LevelManager* lm = game.gm().levelManage;
    ASSERT_EQ(lm->itemsPool.size(), 1u);
    PoolingItems* spawner = lm->itemsPool[0];
    // A copy, not a reference: the last check compares it with the spawner's list to prove that
    // the same three objects, in the same order, are reused and none is added or lost.
    const std::vector<GameObject*> pool = spawner->pooledObjects;
    ASSERT_EQ(pool.size(), 3u);
    GameObject* carrier = nullptr;
    ASSERT_TRUE(game.StepUntil([&] { return (carrier = InUse(pool)) != nullptr; }, 5)) << "spawning started";
    auto* boost = carrier->GetComponentInChildren<BoostItem>();
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->boostType, BoostType::Add);
    EXPECT_EQ(boost->GetCoef(), 50) << "half the player's 100 points";
    int most = 0;
    bool returned = false;
    // The carrier is followed on its first trip alone. Once it has been inactive, returned stays
    // true, since a later trip of the same object would say nothing about the first.
    for (int i = 0; i < 180; ++i) {
        game.Step();
        // Tracks the peak, so the final check fails both when the spawner exceeds two carriers and
        // when it never gets two out together, even though the pool holds three.
        most = std::max(most, spawner->GetActiveItems());
        const bool inPlay = carrier->activeSelf();
        returned = returned || !inPlay;
        if (inPlay && !returned) {
            EXPECT_LT(carrier->transform().position().y, 3.6) << "gone once above the zone";
        }
    }
    EXPECT_TRUE(returned);
    EXPECT_EQ(most, 2) << "itemsPerTime";
    EXPECT_EQ(spawner->pooledObjects, pool);
}

}  // namespace
}  // namespace reefbite::testing
