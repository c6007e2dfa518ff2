// The boost and decrease spawner: which item a draw of its rate table makes, how the coefficients
// follow the player's points, how many carriers it keeps in play, and their return to the pool.
#include "game/items/PoolingItems.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Engine.h"
#include "engine/render/TextLabel.h"
#include "game/items/BoostItem.h"
#include "game/items/DecreaseItem.h"
#include "game/items/ItemTemplates.h"

namespace reefbite {
namespace {

// The rows keep their order, which matters because PickRow adds up their rates from the first row
// on.
ItemSpawnData Table(float period, std::vector<ItemRateData> rows) {
    ItemSpawnData d;
    d.period = period;
    d.itemRates = std::move(rows);
    return d;
}

/// The two-row table of the examples: 30 % add boosts, 20 % divide decreases, 50 % nothing.
ItemSpawnData AddOrDivide() {
    // Each row holds a rate, an item type and the low and high end of its coefficient. The ends of
    // the add row are shares of the player's points, while those of the divide row are used as
    // they are.
    return Table(4, {{0.3f, ItemType::BoostAdd, 0.1f, 0.2f}, {0.2f, ItemType::DecreaseDiv, 2, 3}});
}

// Holds an engine without a player fish, so the tests set playerPoint on the spawner themselves.
struct SpawnerWorld {
    engine::Engine engine;

    // `amount` is the number of carriers in the pool and `perTime` is the most that may be in play
    // together, so a pool can hold more than it shows.
    PoolingItems* MakeSpawner(ItemSpawnData table, int amount = 3, int perTime = 2, float speed = 1,
                              engine::Vec2 at = {}, engine::Vec2 area = {4, 1}) {
        ItemSpawnerData d;
        d.position = at;
        d.spawnArea = area;
        d.amountToPool = amount;
        d.itemsPerTime = perTime;
        d.speed = speed;
        d.direction = ItemDirection::Up;
        d.spawnData = std::move(table);
        engine::Template place("ItemSpawner");
        // The position is given to the template as well as to the spawner data, so both agree on
        // where the spawner stands.
        place.position = engine::Vec3(at, 0);
        ItemTemplates::AddItemSpawner(place, d);
        return engine::Instantiate(place)->GetComponent<PoolingItems>();
    }
    /// What a carrier brings: "none", or the item's type name and coefficient.
    static std::pair<std::string, int> Cargo(engine::GameObject* carrier) {
        for (int i = 0; i < carrier->childCount(); ++i) {
            engine::GameObject* g = carrier->GetChild(i);
            // A destroyed item stays a child until the frame ends. Without this check the old
            // cargo could be reported instead of the new one.
            if (g->isDestroyed()) continue;
            if (auto* b = g->GetComponent<BoostItem>()) return {ToString(b->boostType), b->GetCoef()};
            if (auto* d = g->GetComponent<DecreaseItem>()) return {ToString(d->decreaseType), d->GetCoef()};
        }
        return {"none", 0};
    }
    // Adding 0.5 rounds to the nearest frame, so 0.6 seconds make 36 frames even if the product
    // comes out a hair below.
    void Seconds(double s) { engine.Step(static_cast<int>(s * 60 + 0.5)); }
};

TEST(PoolingItems, ADrawFallsInTheFirstRowWhoseRunningSumIsAboveIt) {
    const ItemSpawnData t = AddOrDivide();
    const struct {
        // The running sums are 0.3 and 0.5. A draw of 0.29 is below the first, 0.3 is not and goes
        // to the second row, and 0.5 is below neither and gives -1, a miss. A draw of exactly 1 is
        // the exception and takes row 0 rather than missing.
        float r;
        int row;
    } cases[] = {{0, 0}, {0.29f, 0}, {0.3f, 1}, {0.49f, 1}, {0.5f, -1}, {0.99f, -1}, {1, 0}};
    for (const auto& c : cases) EXPECT_EQ(PoolingItems::PickRow(c.r, t), c.row) << "r = " << c.r;
    EXPECT_EQ(PoolingItems::PickRow(1, ItemSpawnData{}), -1) << "no rows: every spawn is a miss";
    EXPECT_FLOAT_EQ(t.GetMissRate(), 0.5f);
}

TEST(PoolingItems, ItemsOfARowScaleWithThePlayersPoints) {
    // Player at 200: add boosts of 20 to 40, divide items of 2 or 3, half of the spawns bring nothing.
    SpawnerWorld w;
    PoolingItems* spawner = w.MakeSpawner(AddOrDivide());
    spawner->playerPoint = 200;
    engine::GameObject* carrier = spawner->GetPooledItem();
    engine::Random::InitState(5);
    std::map<std::string, std::set<int>> seen;
    int total = 0;
    std::map<std::string, int> count;
    for (int i = 0; i < 600; ++i) {
        // Empties the carrier before the next draw, so that Cargo sees only the item of this
        // round. Going down from the last child keeps the remaining indexes valid.
        for (int k = carrier->childCount() - 1; k >= 0; --k) engine::Destroy(carrier->GetChild(k));
        w.engine.Step(1);  // destroys land at frame end
        spawner->SetSpawnItem(carrier);
        auto [type, coef] = SpawnerWorld::Cargo(carrier);
        seen[type].insert(coef);
        ++count[type];
        ++total;
    }
    // The three keys are "Add", "Divide" and "none". Stopping here when one is absent protects the
    // lines below, which read the first and last element of sets that would otherwise be empty.
    ASSERT_EQ(seen.size(), 3u);
    // The ends of the add row times 200 points: 0.1 x 200 = 20 and 0.2 x 200 = 40.
    EXPECT_GE(*seen["Add"].begin(), 20);
    EXPECT_LE(*seen["Add"].rbegin(), 40);
    // The fraction is dropped: 2 unless the draw lands on 3 itself.
    EXPECT_EQ(*seen["Divide"].begin(), 2);
    EXPECT_LE(*seen["Divide"].rbegin(), 3);
    // Over 600 draws the tolerance of 0.07 is 42 items, so 258 to 342 misses pass, and 138 to 222
    // add boosts.
    EXPECT_NEAR(count["none"] / double(total), 0.5, 0.07);
    EXPECT_NEAR(count["Add"] / double(total), 0.3, 0.07);
}

TEST(PoolingItems, AMultiplyRowBelowOneMakesABoostOfZero) {
    SpawnerWorld w;
    // A rate of 1 leaves no room for a miss. Whatever is drawn from 0.2 to 0.9 loses its fraction
    // and becomes 0, and a boost keeps that 0 instead of raising it to 1.
    PoolingItems* spawner = w.MakeSpawner(Table(1, {{1, ItemType::BoostMul, 0.2f, 0.9f}}));
    engine::GameObject* carrier = spawner->GetPooledItem();
    spawner->SetSpawnItem(carrier);
    carrier->SetActive(true);  // the item is created with its carrier
    auto* boost = carrier->GetComponentInChildren<BoostItem>();
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->GetCoef(), 0);
    EXPECT_EQ(boost->textCoef->text, "x 0");
    EXPECT_NE(boost->effect, ItemEffect::Random) << "settled when the carrier woke";
}

TEST(PoolingItems, SpawningKeepsAtMostItemsPerTimeInPlayFromAFixedPool) {
    SpawnerWorld w;
    PoolingItems* spawner = w.MakeSpawner(Table(0.1f, {{1, ItemType::BoostAdd, 1, 1}}), 3, 2, 0.5f);
    // The rate is the inverse of the period: one spawn in 0.1 seconds makes 10 a second.
    EXPECT_FLOAT_EQ(spawner->rate, 10);
    ASSERT_EQ(spawner->pooledObjects.size(), 3u);
    // A copy of the list, so the later comparison would notice a carrier that was added, replaced
    // or moved to another place in it.
    const std::vector<engine::GameObject*> pool = spawner->pooledObjects;
    spawner->MoveItems();
    // Twenty periods pass, far more than needed to use all three carriers, so the count of 2 comes
    // from the limit and not from a lack of time.
    w.Seconds(2);
    EXPECT_EQ(spawner->GetActiveItems(), 2);
    EXPECT_EQ(spawner->pooledObjects, pool) << "no carrier is created during play";
    EXPECT_EQ(spawner->gameObject()->childCount(), 3);
    // A carrier that leaves play frees a place, which the next period fills.
    pool[0]->SetActive(false);
    // Two periods long, which is enough for a new spawn to fill the free place.
    w.Seconds(0.2);
    EXPECT_EQ(spawner->GetActiveItems(), 2);
}

TEST(PoolingItems, StopPoolingFreezesTheCarriersInPlay) {
    SpawnerWorld w;
    PoolingItems* spawner = w.MakeSpawner(Table(0.5f, {{1, ItemType::DecreaseSub, 0, 0}}), 2, 2, 2);
    spawner->MoveItems();
    // Long enough for the spawn made when MoveItems is called and for the one due after half a
    // second.
    w.Seconds(0.6);
    ASSERT_EQ(spawner->GetActiveItems(), 2);
    spawner->StopPooling();
    const engine::Vec3 a = spawner->pooledObjects[0]->transform().position();
    const engine::Vec3 b = spawner->pooledObjects[1]->transform().position();
    // At a speed of 2 a moving carrier would rise 2 units in this second, so equal positions prove
    // that it stands still.
    w.Seconds(1);
    EXPECT_EQ(spawner->pooledObjects[0]->transform().position(), a);
    EXPECT_EQ(spawner->pooledObjects[1]->transform().position(), b);
    EXPECT_EQ(spawner->GetActiveItems(), 2) << "frozen carriers stay in play";
}

TEST(PoolingItems, ACarrierThatLeavesTheCameraZoneReturnsToThePoolAndCarriesANewItemNextTime) {
    SpawnerWorld w;
    engine::GameObject* zone = w.engine.scene().CreateObject("CameraZone");
    zone->tag = "CameraZone";
    zone->layer = 2;
    auto* box = zone->AddComponent<engine::BoxCollider2D>();
    // Centred on the origin, the box reaches from y = -2 to y = 2, so a carrier starting at y = -3
    // enters from below and leaves at the top.
    box->size = {10, 4};
    box->isTrigger = true;
    // Below the zone, drifting up at 10 units a second, one spawn every 2 s.
    PoolingItems* spawner =
        w.MakeSpawner(Table(2, {{1, ItemType::BoostAdd, 1, 1}}), 1, 1, 10, {0, -3}, {0, 0});
    spawner->playerPoint = 7;
    spawner->MoveItems();
    engine::GameObject* carrier = spawner->pooledObjects[0];
    // No frame has passed since MoveItems, so the first spawn happens within that call. Its
    // coefficient is the row's 1 times the 7 points.
    BoostItem* first = carrier->GetComponentInChildren<BoostItem>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetCoef(), 7);
    // After one second the carrier would be at -3 + 10 = 7, well above the top of the zone at 2.
    w.Seconds(1);
    EXPECT_FALSE(carrier->activeSelf()) << "out of the top of the zone";
    spawner->playerPoint = 9;  // refreshed from the player when there is one
    // Brings the total to 2.2 seconds, just past the second spawn at 2. The carrier has then risen
    // for about 0.2 seconds, to around y = -1, which shows that it started again from the spawner.
    w.Seconds(1.2);
    ASSERT_TRUE(carrier->activeSelf());
    EXPECT_LT(carrier->transform().position().y, 2);
    BoostItem* second = carrier->GetComponentInChildren<BoostItem>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "a fresh item on the reused carrier";
    // The item of the first trip must be gone, or the carrier would bring two at once.
    EXPECT_EQ(carrier->childCount(), 1);
}

}  // namespace
}  // namespace reefbite
