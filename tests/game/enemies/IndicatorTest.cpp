/*
 * Tests the boss marker and the boss patrol, first in a small hand-built scene and then in a level
 * loaded by the game harness. BossWorld adds a camera, a zone on a named layer, and a hidden
 * marker; Boss then attaches an Indicator to a spawned enemy. Stepping the engine moves the boss,
 * and the tests read the marker's position and the boss's heading.
 */
#include "game/enemies/Indicator.h"

#include <gtest/gtest.h>

#include "EnemyTestWorld.h"
#include "app/GameHarness.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/play/LevelManager.h"

namespace reefbite {
namespace {

using test::EnemyWorld;

constexpr int ZONE_LAYER = 9;

/// A camera at the origin (5 units half height), a camera zone that covers its view, a HUD marker
/// and the point the marker's direction is taken from.
struct BossWorld : EnemyWorld {
    engine::GameObject* marker = nullptr;
    engine::GameObject* target = nullptr;

    BossWorld() {
        engine::LayerMask::SetName(ZONE_LAYER, Indicator::CAMERA_ZONE_LAYER);
        engine::GameObject* cam = engine.scene().CreateObject("Main Camera");
        engine::Camera::SetMain(cam->AddComponent<engine::Camera>());
        engine::GameObject* zone = engine.scene().CreateObject("CameraZone");
        zone->layer = ZONE_LAYER;
        zone->AddComponent<engine::BoxCollider2D>()->size = {10, 10};
        marker = engine.scene().CreateObject("BossIndicator");
        marker->SetActive(false);
        target = engine.scene().CreateObject("Target");
    }
    // Layer names are set through a static call and would outlive this world, so the name is
    // cleared again.
    ~BossWorld() { engine::LayerMask::SetName(ZONE_LAYER, ""); }

    Indicator* Boss(engine::Vec3 at, engine::Vec3 endPos, bool isMove, float speed = 2) {
        Enemy* boss = SpawnEnemy(600, at);
        boss->gameObject()->tag = "Boss";
        auto* ind = boss->gameObject()->AddComponent<Indicator>();
        ind->enemy = boss;
        ind->indicator = marker;
        ind->target = target;
        // The fields are filled in before the next engine step, so the first frame already works
        // with them.
        ind->endPos = endPos;
        ind->isMove = isMove;
        ind->speed = speed;
        return ind;
    }
};

TEST(Indicator, TurningAroundStaysWithinAHalfTurnEitherWay) {
    // Inputs above 0 lose 180 and the rest gain 180: 1 gives -179, -179 gives 1, and 0 gives 180
    // rather than -180.
    const std::pair<float, float> cases[] = {{0, 180}, {180, 0}, {-90, 90}, {90, -90}, {-179, 1}, {1, -179}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(Indicator::TurnAround(in), out) << in;
}

TEST(Indicator, ABossOffScreenShowsTheMarkerOnTheCameraZoneEdge) {
    BossWorld w;
    Indicator* ind = w.Boss({12, 0, 0}, {20, 0, 0}, true, 0.5f);
    w.engine.Step(2);
    EXPECT_TRUE(w.marker->activeSelf());
    // The zone is 10 wide around the origin, so its right edge is x = 5. The boss is level with
    // the centre, hence y = 0.
    EXPECT_NEAR(w.marker->transform().position().x, 5, 0.05f);
    EXPECT_NEAR(w.marker->transform().position().y, 0, 0.05f);
    // Back in view: the marker goes.
    ind->mySequence.Kill();
    // With its patrol sequence killed, nothing carries the boss away from (1, 1), which is inside
    // the zone.
    ind->transform().SetPosition({1, 1, 0});
    w.engine.Step(1);
    EXPECT_FALSE(w.marker->activeSelf());
}

TEST(Indicator, ABossAtRestNeverShowsTheMarkerNorPatrols) {
    BossWorld w;
    Indicator* ind = w.Boss({12, 0, 0}, {20, 0, 0}, false);
    w.Seconds(2);
    EXPECT_FALSE(w.marker->activeSelf());
    EXPECT_FLOAT_EQ(ind->transform().position().x, 12);
    EXPECT_FLOAT_EQ(ind->enemy->last_angle, 0);  // it still faces the far end
    EXPECT_TRUE(ind->enemy->isRotate);
}

TEST(Indicator, ThePatrolTurnsTheBossAroundByHalfATurnAtEachEnd) {
    BossWorld w;
    // From (0, 0) up to (0, 2) at 2 units a second: one leg a second.
    Indicator* ind = w.Boss({0, 0, 0}, {0, 2, 0}, true, 2);
    w.engine.Step(1);
    Enemy* boss = ind->enemy;
    EXPECT_FLOAT_EQ(boss->last_angle, 90);
    ASSERT_NE(boss->baseAnim, nullptr);
    EXPECT_EQ(boss->baseAnim->GetState(), AttackState::Move);
    // About 0.1 s into the way back: 2 - 0.1 * 2 = 1.8, with the heading reversed. One second
    // later the boss has just left the start again, at y of about 0.2.
    w.Seconds(1.1);
    EXPECT_NEAR(ind->transform().position().y, 1.8f, 0.25f);
    EXPECT_FLOAT_EQ(boss->last_angle, -90);
    w.Seconds(1.0);
    EXPECT_FLOAT_EQ(boss->last_angle, 90);
    EXPECT_LT(ind->transform().position().y, 0.4f);
}

TEST(Indicator, ALevelsBossPatrolsFromItsOwnStartByTheOffsetTheFileGives) {
    testing::GameHarness game(testing::Options("boss_patrol.json"));
    ASSERT_TRUE(game.built);
    game.Step();
    Enemy* boss = game.gm().levelManage->boss;
    ASSERT_NE(boss, nullptr);
    // Starting values beyond the patrol on the wrong side, so the first sample replaces both.
    float minX = 100, maxX = -100;
    for (int i = 0; i < 6 * 60; ++i) {
        game.Step();
        const engine::Vec3 p = boss->transform().position();
        ASSERT_NEAR(p.y, 6.5f, 1e-3f) << "frame " << i;  // a level line, not a dive into the middle
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // The run must last long enough to touch both ends, or these extremes would fall short of the
    // patrol's true span.
    EXPECT_NEAR(minX, -2, 0.1f);
    EXPECT_NEAR(maxX, 2, 0.1f);
}

}  // namespace
}  // namespace reefbite
