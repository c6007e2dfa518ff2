/*
 * Tests how a fish turns points into size and skin, fights other fish, turns, leaves the camera
 * zone and eats the player. Each test builds its own EnemyWorld, spawns fish with given points and
 * usually calls Init, which gives them the body and animation that the checks read. Calls such as
 * SetPoint change the stored state at once, while contacts, bites, turning and scaling need the
 * engine to be stepped first. Results are read from the fish itself and from the world's game
 * manager, which counts the player's kills.
 */
#include "game/enemies/Enemy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EnemyTestWorld.h"
#include "engine/core/Log.h"
#include "game/player/PlayerController.h"

namespace reefbite {
namespace {

using test::EnemyWorld;

TEST(Enemy, SizeStepsFollowThePoints) {
    // Each size step multiplies the scale by 1.15, so three steps give about 1.52.
    const auto grown = [](int steps) { return static_cast<float>(std::pow(1.15f, steps)); };
    struct Case {
        int point;
        float scale;
        int step;
        int skin;
    };
    // The values sit on both sides of the thresholds: 9 and 10, 199 and 200. The last two share
    // step 9, which shows that growth stops there however many points are added.
    const Case cases[] = {{9, 1.0f, 0, 1},        {10, 1.15f, 1, 1},      {199, grown(3), 3, 1},
                          {200, grown(4), 4, 2},  {1000, grown(6), 6, 3}, {10000, grown(9), 9, 3},
                          {50000, grown(9), 9, 3}};
    for (const Case& c : cases) {
        EnemyWorld w;
        Enemy* e = w.SpawnEnemy(1);
        e->Init();
        e->SetPoint(c.point, false);
        EXPECT_NEAR(e->curScale, c.scale, 1e-3f) << c.point;
        EXPECT_EQ(e->GetCurSkinScale(), c.step) << c.point;
        EXPECT_EQ(e->pointText, std::to_string(c.point));
        // Stops the test here if the body is missing, because the next check dereferences
        // baseAnim.
        ASSERT_NE(e->baseAnim, nullptr);
        EXPECT_EQ(e->baseAnim->GetSkelektonAnim()->skeleton()->skin()->name, std::to_string(c.skin))
            << c.point;
        // curScale holds the target at once, but the transform grows towards it over time, so its
        // scale is checked only after 0.6 s.
        w.Seconds(0.6);
        EXPECT_NEAR(e->transform().localScale().x, c.scale, 1e-3f) << c.point;
    }
}

TEST(Enemy, EvolveLevelIsCappedAtThreeAndNeverZero) {
    const auto& t = DEFAULT_POINT_SCALE;
    EXPECT_EQ(Enemy::EvolveLevel(t, 5, 4), 1);
    EXPECT_EQ(Enemy::EvolveLevel(t, 10, 1), 1);  // one skin: 2/9 truncates to 0, shown as 1
    EXPECT_EQ(Enemy::EvolveLevel(t, 999, 4), 2);
    // Nine skins still give level 3, the cap.
    EXPECT_EQ(Enemy::EvolveLevel(t, 5000, 9), 3);
    // With an empty table there are no steps to look up, and the level falls back to 1.
    EXPECT_EQ(Enemy::EvolveLevel({}, 5000, 4), 1);
}

TEST(Enemy, DamageToZeroKillsTheFishCountsAKillAndKeepsTheOldLabel) {
    EnemyWorld w;
    Enemy* e = w.SpawnEnemy(12);
    e->Init();
    e->SetInitPoint();
    // Cleared so that the count of 1 below comes from this death alone.
    w.gm->enemyCount = 0;
    // The true flag lets zero points kill the fish. Death leaves the old value in place, so both
    // the points and the label still say 12.
    e->SetPoint(0, true);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_EQ(w.gm->enemyCount, 1);
    EXPECT_EQ(e->point, 12);
    EXPECT_EQ(e->pointText, "12");
}

TEST(Enemy, ZeroPointsWithoutDeathAreStoredLikeAnyValue) {
    EnemyWorld w;
    Enemy* e = w.SpawnEnemy(12);
    // With the flag false even a negative value is simply stored, and the fish stays alive.
    e->SetPoint(-3, false);
    EXPECT_TRUE(e->gameObject()->activeSelf());
    EXPECT_EQ(e->point, -3);
    EXPECT_EQ(w.gm->enemyCount, 0);
}

TEST(Enemy, TheBiggerOfTwoTouchingFishEatsAtItsBiteOnce) {
    EnemyWorld w;
    Enemy* big = w.SpawnEnemy(20, {0, 0, 0});
    // Only 0.3 units away, close enough for the two fish to touch from the start.
    Enemy* small = w.SpawnEnemy(5, {0.3f, 0, 0});
    big->Init();
    small->Init();
    w.engine.Step(2);  // contact: the bigger fish attacks
    EXPECT_TRUE(big->baseAnim->CheckAttack());
    EXPECT_FALSE(small->baseAnim->CheckAttack());
    // The points move at the bite, not on contact, so the attack needs time to play: 20 + 5 = 25.
    w.Seconds(0.5);
    EXPECT_EQ(big->point, 25);
    EXPECT_FALSE(small->gameObject()->activeSelf());
    EXPECT_EQ(w.gm->enemyCount, 0);  // eaten by a fish: no kill for the player
    // The extra time shows that the meal is added once and that the attack returns to idle.
    w.Seconds(2);
    EXPECT_EQ(big->point, 25);
    EXPECT_EQ(big->baseAnim->GetState(), AttackState::Idle);
}

TEST(Enemy, EqualFishBothAttackAndNeitherEats) {
    EnemyWorld w;
    Enemy* a = w.SpawnEnemy(7, {0, 0, 0});
    Enemy* b = w.SpawnEnemy(7, {0.3f, 0, 0});
    a->Init();
    b->Init();
    w.engine.Step(2);
    // Equal points are enough to start an attack but not to eat, so both animations play and both
    // fish survive.
    EXPECT_TRUE(a->baseAnim->CheckAttack());
    EXPECT_TRUE(b->baseAnim->CheckAttack());
    w.Seconds(1);
    EXPECT_EQ(a->point, 7);
    EXPECT_EQ(b->point, 7);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST(Enemy, MovingFishGoOnTheLayerTapsIgnore) {
    struct Case {
        Mode mode;
        int layer;
    };
    for (Case c :
         {Case{Mode::Move, 2}, Case{Mode::MoveNight, 2}, Case{Mode::Stay, 0}, Case{Mode::StayCarnage, 0}}) {
        EnemyWorld w;
        // Set before the fish is spawned and initialised, so that its layer is chosen for this
        // mode.
        w.gm->mode = c.mode;
        Enemy* e = w.SpawnEnemy(3);
        e->Init();
        EXPECT_EQ(e->gameObject()->layer, c.layer);
    }
}

TEST(Enemy, AMissingSkinLogsAndLeavesNoBody) {
    EnemyWorld w;
    std::vector<std::string> lines;
    // The sink captures the local vector by reference, so it must be removed before the test ends.
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    Enemy* e = w.SpawnEnemy(3);
    e->Init(ShopCatalogue::MAX_FISH + 4);
    engine::Debug::SetSink(nullptr);
    EXPECT_EQ(e->bodyFish, nullptr);
    EXPECT_EQ(e->baseAnim, nullptr);
    bool logged = false;
    // The text contains the computed index: 28 is MAX_FISH + 4. Changing MAX_FISH means changing
    // this string as well.
    for (auto& l : lines) logged |= l.find("Invalid skin 28") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(Enemy, TurnsTowardsItsHeadingAndNeverSwimsUpsideDown) {
    EnemyWorld w;
    Enemy* e = w.SpawnEnemy(3);
    e->Init();
    e->isRotate = true;
    e->SetAngle(180);
    w.Seconds(2);
    // Compared without the sign because 180 and -180 are the same heading.
    EXPECT_NEAR(std::fabs(e->body->transform().rotation()), 180, 0.5f);
    // A body turned by 180 degrees would be belly up, so a negative y scale mirrors it upright
    // again.
    EXPECT_LT(e->body->transform().localScale().y, 0);
    EXPECT_FALSE(e->facingRight);
    e->SetAngle(-90);
    // SetAngle keeps the previous heading in oldAngle.
    EXPECT_FLOAT_EQ(e->oldAngle, 180);
    w.Seconds(2);
    EXPECT_GT(e->body->transform().localScale().y, 0);
    EXPECT_TRUE(e->facingRight);
}

TEST(Enemy, LeavingTheCameraZoneReturnsTheFishToItsPool) {
    EnemyWorld w;
    engine::GameObject* zone = w.engine.scene().CreateObject("CameraZone");
    zone->tag = "CameraZone";
    zone->AddComponent<engine::BoxCollider2D>()->size = {10, 10};
    Enemy* e = w.SpawnEnemy(3, {0, 0, 0});
    // Lets the fish be registered inside the zone first, so that the move to x = 20 counts as
    // leaving it.
    w.engine.Step(2);
    EXPECT_TRUE(e->gameObject()->activeSelf());
    e->transform().SetPosition({20, 0, 0});
    w.engine.Step(2);
    EXPECT_FALSE(e->gameObject()->activeSelf());
}

}  // namespace
}  // namespace reefbite

namespace reefbite {
namespace {

TEST(Enemy, EatingTheCaughtPlayerAddsItsPointsAndTurnsBack) {
    test::EnemyWorld w;
    engine::GameObject* p = w.engine.scene().CreateObject("Player");
    p->tag = "Player";
    auto* player = p->AddComponent<PlayerController>();
    player->point = 40;
    w.gm->player = player;
    Enemy* e = w.SpawnEnemy(60);
    e->Init();
    e->SetAngle(0);
    // The second call makes 0 the previous heading, the one EatPlayer turns the fish back to.
    e->SetAngle(135);  // turned towards the player when it caught it

    e->EatPlayer();  // not lost yet: nothing happens
    EXPECT_EQ(e->point, 60);

    w.gm->SetLose(true);
    // Slowed down first, so that the scale of 1 checked below must have been restored by
    // EatPlayer. The points become 60 + 40 = 100.
    w.gm->SetTimeScale(0.2f);
    e->EatPlayer();
    EXPECT_EQ(e->point, 100);
    EXPECT_FLOAT_EQ(e->GetAngle(), 0);
    EXPECT_FLOAT_EQ(engine::Time::Current().timeScale, 1);
    EXPECT_TRUE(w.canvas->animHungerDead());
}

}  // namespace
}  // namespace reefbite
