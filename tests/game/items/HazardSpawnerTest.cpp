// The bomb and scroll spawners of a move level: they keep at most itemsPerTime objects in play,
// release them inside the spawn area, drift them down, give scrolls the spawner's power and time,
// and freeze what is in play when the level stops them.
#include <gtest/gtest.h>

#include <vector>

#include "HazardWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/BombItem.h"
#include "game/items/PoolingBomb.h"
#include "game/items/PoolingScroll.h"
#include "game/play/LevelManager.h"

namespace reefbite::testing {
namespace {

using engine::GameObject;

LevelData WithSpawners() {
    LevelData level = LoadFixture("hazards_move.json");
    ScrollSpawnerData scrolls;
    scrolls.position = {-8, 12};
    scrolls.spawnArea = {4, 1};
    scrolls.itemsPerTime = 1;
    scrolls.amountToPool = 2;
    scrolls.rate = 10;
    scrolls.speed = 5;
    scrolls.scrollType = ScrollType::Red;
    scrolls.scrollTime = 3;
    level.spawners.scrolls.push_back(scrolls);
    BombSpawnerData bombs;
    bombs.position = {8, 12};
    bombs.spawnArea = {4, 1};
    bombs.itemsPerTime = 2;
    bombs.amountToPool = 3;
    bombs.rate = 10;
    bombs.speed = 5;
    bombs.isSlow = false;
    level.spawners.bombs.push_back(bombs);
    return level;
}

std::vector<GameObject*> InPlay(const PoolingObject& pool) {
    std::vector<GameObject*> out;
    for (GameObject* g : pool.pooledObjects)
        if (g->activeSelf()) out.push_back(g);
    return out;
}

TEST(HazardSpawner, KeepsItsQuotaInPlayDriftingDownFromTheSpawnArea) {
    HazardWorld world(WithSpawners());
    world.Put({-18, -10});  // out of the way of the falling bombs
    LevelManager& lm = *world.game->levelManage;
    ASSERT_EQ(lm.scrollsPool.size(), 1u);
    ASSERT_EQ(lm.bombsPool.size(), 1u);
    PoolingScroll& scrolls = *lm.scrollsPool[0];
    PoolingBomb& bombs = *lm.bombsPool[0];
    for (int frame = 0; frame < 240; ++frame) {
        world.engine.Step(1);
        ASSERT_LE(InPlay(scrolls).size(), 1u) << frame;
        ASSERT_LE(InPlay(bombs).size(), 2u) << frame;
    }
    ASSERT_EQ(InPlay(bombs).size(), 2u);
    for (GameObject* g : InPlay(bombs)) {
        EXPECT_GE(g->transform().position().x, 8 - 2.0f);
        EXPECT_LE(g->transform().position().x, 8 + 2.0f);
        EXPECT_LT(g->transform().position().y, 12.5f) << "drifting down";
        EXPECT_FALSE(g->GetComponent<BombItem>()->boundary->activeSelf())
            << "this spawner's bombs do not slow";
    }
    ASSERT_EQ(InPlay(scrolls).size(), 1u);
    auto* scroll = InPlay(scrolls)[0]->GetComponent<MagicScrollItem>();
    EXPECT_EQ(scroll->scrollType, ScrollType::Red);
    EXPECT_EQ(scroll->carnage.duration, Duration::Time);
    EXPECT_FLOAT_EQ(scroll->carnage.time, 3);
    EXPECT_TRUE(scroll->IsFloating());

    lm.StopPooling();
    const engine::Vec3 frozen = scroll->transform().position();
    world.Seconds(1);
    EXPECT_EQ(scroll->transform().position(), frozen) << "stopped spawners freeze what is in play";
    EXPECT_TRUE(scroll->gameObject()->activeSelf());
}

TEST(HazardSpawner, AScrollThatLeftTheViewComesBackReadyForItsNextTrip) {
    HazardWorld world(WithSpawners());
    world.Put({-18, -10});
    PoolingScroll& scrolls = *world.game->levelManage->scrollsPool[0];
    world.Seconds(0.2f);
    ASSERT_EQ(InPlay(scrolls).size(), 1u);
    GameObject* first = InPlay(scrolls)[0];
    // It drifts at 5 a second from y 12 out of the camera zone's bottom at y -15.
    ASSERT_TRUE(world.RunUntil([&] { return !first->activeSelf(); }, 7));
    ASSERT_TRUE(world.RunUntil([&] { return !InPlay(scrolls).empty(); }, 1));
    auto* next = InPlay(scrolls)[0]->GetComponent<MagicScrollItem>();
    EXPECT_GT(next->transform().position().y, 11) << "a new trip starts at the spawn area";
    EXPECT_TRUE(next->scrollIcon->gameObject()->activeSelf());
}

}  // namespace
}  // namespace reefbite::testing
