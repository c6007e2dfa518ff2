/*
 * Tests a spawner lane: how it picks a class of fish by time and weight, how it turns the class
 * into points, and how it lends fish from a fixed pool. The static helpers are called directly
 * with chosen numbers. The other tests build a lane with MakeLane, set the player and boss points,
 * start it with MoveEnemies and step the engine. A fish is free when its object is inactive, so
 * deaths and finished swims feed the pool that the next spawn check draws from.
 */
#include "game/enemies/PoolingEnemy.h"

#include <gtest/gtest.h>

#include <map>

#include "EnemyTestWorld.h"

namespace reefbite {
namespace {

using test::EnemyWorld;

EnemySpawnData Table(std::vector<SpawnRateData> rows) {
    EnemySpawnData d;
    d.spawnRates = std::move(rows);
    return d;
}

// By default the pool has 4 fish, at most 3 are out together, and the lane checks twice a second
// (rate 2).
PoolingEnemy* MakeLane(EnemyWorld& w, EnemySpawnData data, int amount = 4, int perTime = 3, float rate = 2) {
    engine::GameObject* g = w.engine.scene().CreateObject("Lane");
    g->SetActive(false);  // set the designer values before the lane wakes
    auto* lane = g->AddComponent<PoolingEnemy>();
    lane->enemyToPool = test::MakeEnemyTemplate(1);
    lane->amountToPool = amount;
    lane->enemiesPerTime = perTime;
    lane->rate = rate;
    lane->spawnData = std::move(data);
    // Waking the lane fills pooledEnemies, which the tests index as soon as this function returns.
    g->SetActive(true);
    return lane;
}

TEST(PoolingEnemy, ClassDrawsGivePointsInTheRangesOfTheirClass) {
    // Player 100 points, boss 500, every class equally likely.
    EnemyWorld w;
    PoolingEnemy* lane = MakeLane(w, Table({{1000, {0.25f, 0.25f, 0.25f, 0.25f}}}));
    lane->playerPoint = 100;
    lane->bossPoint = 500;
    Enemy* fish = lane->pooledEnemies[0]->GetComponent<Enemy>();
    // Seeded again after the lane is built, so the draws below do not depend on how many the setup
    // used.
    engine::Random::InitState(12345);
    // Tiny and Eatable share the value 21, so the class is read from enemyType and not worked out
    // from the points.
    const std::map<EnemyType, std::pair<int, int>> range = {{EnemyType::Tiny, {6, 21}},
                                                            {EnemyType::Eatable, {21, 41}},
                                                            {EnemyType::Comparable, {85, 140}},
                                                            {EnemyType::Big, {250, 500}}};
    std::map<EnemyType, std::pair<int, int>> seen;
    for (int i = 0; i < 2000; ++i) {
        lane->SetSpawnPoint(fish);
        auto [lo, hi] = range.at(fish->enemyType);
        ASSERT_GE(fish->point, lo) << static_cast<int>(fish->enemyType);
        ASSERT_LE(fish->point, hi) << static_cast<int>(fish->enemyType);
        // try_emplace stores the first fish of a class as both minimum and maximum, and otherwise
        // returns the existing entry, which the next two lines widen.
        auto it = seen.try_emplace(fish->enemyType, fish->point, fish->point).first;
        it->second.first = std::min(it->second.first, fish->point);
        it->second.second = std::max(it->second.second, fish->point);
    }
    // A class that never turned up would be skipped by the loop below, so all four are required
    // first.
    ASSERT_EQ(seen.size(), 4u);
    // The draws reach close to both ends of every range.
    for (auto& [type, mm] : seen) {
        auto [lo, hi] = range.at(type);
        // The margin is a tenth of the range in whole numbers. Tiny has (21 - 6) / 10 = 1, so its
        // minimum must be at most 7 and its maximum at least 20.
        EXPECT_LE(mm.first, lo + (hi - lo) / 10) << static_cast<int>(type);
        EXPECT_GE(mm.second, hi - (hi - lo) / 10) << static_cast<int>(type);
    }
}

TEST(PoolingEnemy, PlayerAboveTheBossWidensComparableAndBigDraws) {
    engine::Random::InitState(3);
    int minComparable = 1 << 30, maxComparable = 0;
    for (int i = 0; i < 1000; ++i) {
        int p = PoolingEnemy::NormalPoints(2, 600, 500);  // f between 0 and 0.85
        minComparable = std::min(minComparable, p);
        maxComparable = std::max(maxComparable, p);
        EXPECT_EQ(PoolingEnemy::NormalPoints(3, 600, 500), 500);   // f between 1 and 600 div 500 = 1
        const int big = PoolingEnemy::NormalPoints(3, 1200, 500);  // f between 1 and 2
        EXPECT_GE(big, 500);
        EXPECT_LE(big, 1000);
    }
    EXPECT_GE(minComparable, 0);
    EXPECT_LT(minComparable, 60);
    // 0.85 * 600 = 510 is the ceiling. The bounds 60 and 450 only ask that a thousand draws come
    // near both ends.
    EXPECT_LE(maxComparable, 510);
    EXPECT_GT(maxComparable, 450);
    EXPECT_EQ(PoolingEnemy::NormalPoints(2, 0, 500), 0);  // a zero divisor gives 0
}

TEST(PoolingEnemy, PickClassUsesTheFirstRowWhoseTimeIsAhead) {
    const EnemySpawnData data = Table({{30, {0.4f, 0.3f, 0.2f, 0.1f}},
                                       {60, {0.1f, 0.2f, 0.3f, 0.2f}},
                                       {90, {0.1f, 0.1f, 0.1f, 0.1f, 0.5f}}});
    // Must match the times of the rows above, since PickClass receives both. The comparison is
    // strict: second 29 uses the first row, second 30 the second.
    const std::vector<int> times = {30, 60, 90};
    struct Case {
        float r;
        int countTime;
        int cls;
    };
    // The draw is held against running totals. The first row gives 0.4, 0.7, 0.9 and 1.0, so 0.75
    // falls in class 2, and 0.4 exactly already belongs to class 1. The second row totals only
    // 0.8, so 0.85 finds no class and falls back to 0.
    const Case cases[] = {
        {0.0f, 0, 0},   {0.39f, 0, 0},   {0.4f, 0, 1},   {0.75f, 29, 2}, {0.95f, 29, 3},  // first row
        {0.05f, 30, 0}, {0.15f, 30, 1},  {0.55f, 59, 2}, {0.7f, 59, 3},                   // second row
        {0.85f, 30, 0}, {1.0f, 45, 0},    // at or above the row's total weight: tiny
        {0.6f, 60, 4},                    // a fifth weight gives a class past Big
        {0.3f, 90, 0},  {0.99f, 500, 0},  // past the last row: always tiny
    };
    for (const Case& c : cases)
        EXPECT_EQ(PoolingEnemy::PickClass(c.r, c.countTime, times, data), c.cls)
            << c.r << " at " << c.countTime;
}

TEST(PoolingEnemy, AClassPastBigKeepsTheFishsPoints) {
    EnemyWorld w;
    PoolingEnemy* lane = MakeLane(w, Table({{1000, {0, 0, 0, 0, 1}}}));
    lane->playerPoint = 100;
    Enemy* fish = lane->pooledEnemies[0]->GetComponent<Enemy>();
    // 77 lies in none of the ranges listed in the first lane test, so a redraw would stand out.
    fish->point = 77;
    fish->enemyType = EnemyType::Eatable;
    lane->SetSpawnPoint(fish);
    EXPECT_EQ(fish->point, 77);
    EXPECT_EQ(fish->enemyType, EnemyType::Eatable);
}

TEST(PoolingEnemy, SurvivalStepsOfEachClass) {
    engine::Random::InitState(5);
    for (int i = 0; i < 300; ++i) {
        const int s = 4;
        int t = PoolingEnemy::TestingStep(0, s, 9);
        EXPECT_TRUE(t >= -1 && t < s);
        t = PoolingEnemy::TestingStep(1, s, 9);
        EXPECT_TRUE(t >= 0 && t <= s);
        t = PoolingEnemy::TestingStep(2, s, 9);
        EXPECT_TRUE(t >= s - 2 && t <= s + 2);
        // The lower bound is included and the upper one is not: with s = 4 and a limit of 9, the
        // step is 7 or 8.
        t = PoolingEnemy::TestingStep(3, s, 9);
        EXPECT_TRUE(t >= s + 3 && t < 9);
    }
    // Here the range would run from 10 up to 9. The result 10 lies past the limit passed in, which
    // a caller has to allow for.
    EXPECT_EQ(PoolingEnemy::TestingStep(3, 7, 9), 10);  // an empty range gives its lower bound
}

TEST(PoolingEnemy, CountsWholeSecondsAndMovesToTheNextRowOnTime) {
    EnemyWorld w;
    // Big until 2 s, eatable until 4 s, then tiny for good.
    PoolingEnemy* lane = MakeLane(w, Table({{2, {0, 0, 0, 1}}, {4, {0, 1, 0, 0}}}), 6, 6, 0.5f);
    EXPECT_EQ(lane->times, (std::vector<int>{2, 4}));
    lane->playerPoint = 100;
    // The last of six fish, while the lane lends from the front and checks once every 2 s, so the
    // test's own draws keep clear of the fish in play.
    Enemy* fish = lane->pooledEnemies[5]->GetComponent<Enemy>();
    auto drawn = [&] {
        lane->SetSpawnPoint(fish);
        return fish->enemyType;
    };
    lane->MoveEnemies();
    w.Seconds(1.5);
    EXPECT_EQ(lane->countTime, 1);
    EXPECT_EQ(drawn(), EnemyType::Big);
    lane->StopPooling();  // the clock keeps counting
    EXPECT_FALSE(lane->IsSpawning());
    w.Seconds(1.0);
    // 2.5 s have passed, which counts as 2. The first row holds only below 2, so the Eatable row
    // is now in force.
    EXPECT_EQ(lane->countTime, 2);
    EXPECT_EQ(drawn(), EnemyType::Eatable);
    w.Seconds(2.0);
    EXPECT_EQ(lane->countTime, 4);
    EXPECT_EQ(drawn(), EnemyType::Tiny);
    lane->MoveEnemies();  // a restart does not reset or double the clock
    w.Seconds(1.0);
    // 5.5 s in all. A reset clock would read about 1, and two clocks running together would read
    // 6.
    EXPECT_EQ(lane->countTime, 5);
}

TEST(PoolingEnemy, KeepsAtMostEnemiesPerTimeInPlayAndReusesFreedFish) {
    EnemyWorld w;
    PoolingEnemy* lane = MakeLane(w, Table({{1000, {1, 0, 0, 0}}}), 4, 3, 2);
    lane->playerPoint = 100;
    ASSERT_EQ(lane->pooledEnemies.size(), 4u);
    EXPECT_EQ(lane->GetActiveEnemies(), 0);
    lane->MoveEnemies();
    // Time for about six checks, so it is the limit of 3 and not the waiting time that holds the
    // count. The fourth fish stays free.
    w.Seconds(3);
    EXPECT_EQ(lane->GetActiveEnemies(), 3);
    EXPECT_NE(lane->GetPooledEnemy(), nullptr);
    engine::GameObject* first = lane->pooledEnemies[0];
    EXPECT_TRUE(first->activeSelf());
    Enemy* e = first->GetComponent<Enemy>();
    EXPECT_EQ(e->enemyType, EnemyType::Tiny);
    EXPECT_GE(e->point, 6);
    EXPECT_LE(e->point, 21);
    EXPECT_TRUE(e->isRotate);
    EXPECT_FLOAT_EQ(e->last_angle, 0);  // a Right lane
    ASSERT_NE(e->baseAnim, nullptr);
    EXPECT_EQ(e->baseAnim->GetState(), AttackState::Move);
    EXPECT_GT(first->transform().position().x, 0.5f);  // swimming towards +100

    // Killing one frees a place: the next check sends a fish out again.
    e->SetPoint(0, true);
    EXPECT_EQ(lane->GetActiveEnemies(), 2);
    // The search starts from the front, so the fish just killed comes before the one never used.
    EXPECT_EQ(lane->GetPooledEnemy(), first);
    w.Seconds(1);
    EXPECT_EQ(lane->GetActiveEnemies(), 3);
}

TEST(PoolingEnemy, AFishWhoseSwimEndsOutsideTheCameraZoneGoesBackToThePool) {
    // This world has no camera zone, so the fish never leaves one: only the end of its swim can
    // give its slot back. A pool of one shows it: without that the lane would starve.
    EnemyWorld w;
    PoolingEnemy* lane = MakeLane(w, Table({{1000, {1, 0, 0, 0}}}), 1, 1, 4);
    lane->speed = 50;  // a swim of 2 s to x = 100
    lane->playerPoint = 100;
    lane->MoveEnemies();
    w.Seconds(1.0);
    engine::GameObject* fish = lane->pooledEnemies[0];
    ASSERT_TRUE(fish->activeSelf());
    EXPECT_GT(fish->transform().position().x, 40);
    w.Seconds(1.6);  // the swim ended at 2 s; the lane looks again every 0.25 s
    EXPECT_TRUE(fish->activeSelf());
    // At 2.6 s a fish sent out again after 2 s has covered at most 0.6 * 50 = 30 units, while one
    // stuck at the end of its swim would be near 100.
    EXPECT_LT(fish->transform().position().x, 40)
        << "the fish should be out again from the start of its lane";
}

TEST(PoolingEnemy, AllFishInPlayLeaveNothingToLend) {
    EnemyWorld w;
    PoolingEnemy* lane = MakeLane(w, Table({{1000, {1, 0, 0, 0}}}), 2, 2, 4);
    // Switched on by hand, without the lane starting: both queries go by the active state of the
    // objects.
    for (auto* g : lane->pooledEnemies) g->SetActive(true);
    EXPECT_EQ(lane->GetPooledEnemy(), nullptr);
    EXPECT_EQ(lane->GetActiveEnemies(), 2);
}

TEST(PoolingEnemy, StopPoolingFreezesTheFishInPlay) {
    EnemyWorld w;
    PoolingEnemy* lane = MakeLane(w, Table({{1000, {1, 0, 0, 0}}}), 3, 3, 1);
    // Changed after the lane woke but before MoveEnemies, which is early enough for the first fish
    // to head left at 180 degrees.
    lane->direction = PoolingEnemy::Direction::Left;
    lane->playerPoint = 50;
    lane->MoveEnemies();
    w.Seconds(0.5);
    engine::GameObject* fish = lane->pooledEnemies[0];
    ASSERT_TRUE(fish->activeSelf());
    EXPECT_FLOAT_EQ(fish->GetComponent<Enemy>()->last_angle, 180);
    EXPECT_LT(fish->transform().position().x, 0);
    lane->StopPooling();
    // Taken after the stop, so any remaining motion would show over the next 2 s. The count of 1
    // shows that the fish stays out and no other joins it.
    const float x = fish->transform().position().x;
    w.Seconds(2);
    EXPECT_FLOAT_EQ(fish->transform().position().x, x);
    EXPECT_EQ(lane->GetActiveEnemies(), 1);
}

TEST(PoolingEnemy, BossAndPointGoalsStopSpawningOnceThePlayerPassesTheBoss) {
    struct Case {
        MiniMode miniMode;
        bool ends;
    };
    for (Case c : {Case{MiniMode::Boss, true}, Case{MiniMode::Classic2, true},
                   Case{MiniMode::Classic1, false}, Case{MiniMode::Pearl, false}}) {
        EnemyWorld w;
        w.gm->miniMode = c.miniMode;
        PoolingEnemy* lane = MakeLane(w, Table({{1000, {1, 0, 0, 0}}}), 4, 4, 2);
        lane->bossPoint = 500;
        // One point above the boss, the smallest lead that passes it.
        lane->playerPoint = 501;
        lane->MoveEnemies();
        // The first check still sends a fish and keeps the lane running, even in the modes that
        // end.
        w.Seconds(0.1);
        EXPECT_TRUE(lane->IsSpawning());
        w.Seconds(1);
        EXPECT_EQ(lane->IsSpawning(), !c.ends) << static_cast<int>(c.miniMode);
        // By 1.1 s a lane with rate 2 has checked at about 0, 0.5 and 1 s, giving 3 fish. A lane
        // that ends stops at the second check and keeps its first fish.
        EXPECT_EQ(lane->GetActiveEnemies(), c.ends ? 1 : 3) << static_cast<int>(c.miniMode);
    }
}

}  // namespace
}  // namespace reefbite
