/*
 * Plays small levels through a GameHarness and reads the engine's main camera to check the opening
 * move, the pans between cleared layers, the zooms and the follow camera. A test loads a JSON
 * level, changes the game directly (deactivating fish, moving the player, calling GameManager
 * methods), steps it by frames or seconds and compares the camera's position, size or view
 * rectangle. Except for the opening-move test, each test first waits for isPlay(), because until
 * then the opening move still drives the camera.
 */
#include <gtest/gtest.h>

#include "../../app/GameHarness.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "game/items/BreakChain.h"
#include "game/play/LevelManager.h"
#include "game/player/PlayerController.h"

namespace reefbite::testing {
namespace {

engine::Vec3 CamPosition() {
    return engine::Camera::main()->transform().position();
}
float CamSize() {
    return engine::Camera::main()->orthographicSize;
}

/// Deactivates the placed fish of layer `i` (as if all were eaten) and tells the controller.
void ClearLayer(GameManager& gm, int i) {
    // Only the children are switched off; the group itself stays active. Nothing here calls
    // CheckLayer(), so each caller does that afterwards, which lets one test clear two layers
    // before a single check.
    engine::GameObject* group = gm.enemyParents.at(static_cast<size_t>(i));
    for (int c = 0; c < group->childCount(); ++c) group->GetChild(c)->SetActive(false);
}

// The limit of 5 is well above the 1.75 s of the opening move (0.75 s pause, then 1 s return).
// ASSERT_TRUE returns from its function without a value, so the helper has to be void.
void WaitForPlay(GameHarness& game) {
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 5));
}

TEST(PlayCamera, OpeningMoveStartsCloseOnThePlayerAndEndsAtTheOverviewWithInputBlocked) {
    GameHarness game(Options("play_stay_layers.json"));
    ASSERT_TRUE(game.built) << game.session.error();
    game.Step();
    GameManager& gm = game.gm();
    EXPECT_FLOAT_EQ(CamSize(), 2);
    EXPECT_FLOAT_EQ(CamPosition().x, 0);
    EXPECT_FLOAT_EQ(CamPosition().y, -3);
    EXPECT_FALSE(gm.isPlay());
    EXPECT_TRUE(gm.player->isStop);

    // With the first step this makes 43 frames, about 0.72 s, so the pause of 45 frames is not
    // over yet.
    game.Step(42);  // the 0.75 s pause before the camera returns
    EXPECT_FLOAT_EQ(CamSize(), 2);
    EXPECT_FLOAT_EQ(CamPosition().y, -3);
    EXPECT_FALSE(gm.isPlay());

    // The return takes 1 s of game time: 60 frames of 1/60 s.
    game.Step(45);
    // 88 frames in, about 1.47 s: the camera has left y = -3, but the return ends only at 1.75 s
    // (105 frames), so input is still blocked.
    EXPECT_FALSE(gm.isPlay());
    EXPECT_GT(CamPosition().y, -3);
    // 113 frames in total, 8 past the end of the move.
    game.Step(25);
    EXPECT_TRUE(gm.isPlay());
    EXPECT_FALSE(gm.player->isStop);
    EXPECT_NEAR(CamPosition().x, gm.camPos.x, 1e-4);
    EXPECT_NEAR(CamPosition().y, gm.camPos.y, 1e-4);
    EXPECT_EQ(CamPosition().z, gm.camPos.z);
}

TEST(PlayCamera, ClearedLayersPanByTheDisplacementOfTheirEnemyGroupsExceptBeforeTheLastChild) {
    GameHarness game(Options("play_stay_layers.json"));
    ASSERT_TRUE(game.built) << game.session.error();
    WaitForPlay(game);
    GameManager& gm = game.gm();
    // Groups stand at y = 0, 6, 12, 18 under four layers.
    const struct {
        int cleared;
        float camY;
    } steps[] = {{0, 6}, {1, 12}, {2, 12}};
    // The steps build on each other in one game: clearing layer 0 takes the camera from y = 0 to
    // 6, and layer 1 from 6 to 12. Clearing layer 2 leaves only the last layer, so the camera
    // stays at 12 although that group stands at 18; input is blocked for a while all the same.
    for (const auto& s : steps) {
        SCOPED_TRACE("clearing layer " + std::to_string(s.cleared));
        ClearLayer(gm, s.cleared);
        gm.CheckLayer();
        EXPECT_EQ(gm.curLayer, s.cleared + 1);
        EXPECT_FALSE(gm.isPlay());  // every pan blocks input until it ends
        // 6 units at 4 units a second take 1.5 s, so 2 s covers the whole pan.
        game.StepSeconds(2);
        EXPECT_TRUE(gm.isPlay());
        EXPECT_NEAR(CamPosition().y, s.camY, 1e-3);
        EXPECT_NEAR(CamPosition().x, 0, 1e-4);
    }
}

TEST(PlayCamera, SeveralLayersClearedAtOnceRunTheirPansTogether) {
    GameHarness game(Options("play_stay_layers.json"));
    ASSERT_TRUE(game.built) << game.session.error();
    WaitForPlay(game);
    GameManager& gm = game.gm();
    ClearLayer(gm, 0);
    ClearLayer(gm, 1);
    gm.CheckLayer();
    EXPECT_EQ(gm.curLayer, 2);
    game.Step(30);  // both pans move at once, each CAM_SPEED units a game second
    // Pans run one after the other would only have reached y = 2 by now.
    EXPECT_NEAR(CamPosition().y, 2 * 4 * 0.5, 0.1);
    // After 2 s both pans of 6 units have ended and their displacements add up to 12, the place
    // that clearing the layers one by one also reaches.
    game.StepSeconds(1.5);
    EXPECT_NEAR(CamPosition().y, 12, 1e-3);
}

TEST(PlayCamera, InAChainLevelThePanWaitsForTheChainToBreak) {
    GameHarness game(Options("play_stay_chains.json"));
    ASSERT_TRUE(game.built) << game.session.error();
    WaitForPlay(game);
    GameManager& gm = game.gm();
    ASSERT_EQ(gm.chainsList.size(), 2u);
    ClearLayer(gm, 0);
    gm.CheckLayer();
    auto* first = gm.chainsList[0]->GetComponent<BreakChain>();
    auto* second = gm.chainsList[1]->GetComponent<BreakChain>();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->IsBroken()) << "the cleared layer's chain breaks";
    EXPECT_FALSE(second->IsBroken());
    // The camera must still be at y = 0 after 1.05 s and have arrived by 2.75 s, so the wait comes
    // before the pan and does not merely slow it down.
    game.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(CamPosition().y, 0);
    game.StepSeconds(1.7);
    EXPECT_NEAR(CamPosition().y, 6, 1e-3);
}

TEST(PlayCamera, ZoomsWithTimeZeroApplyAtOnceToTheCameraOfTheMode) {
    {
        GameHarness game(Options("play_stay_layers.json"));
        ASSERT_TRUE(game.built);
        WaitForPlay(game);
        game.gm().ScaleCam(3, 0);
        EXPECT_FLOAT_EQ(CamSize(), 3);
        // The zoom starts from the 3 set above. A frame changes the size by 1/60, about 0.017, so
        // the tolerance of 0.03 below allows for one frame either way.
        game.gm().ScaleCam(4, 1);
        game.Step(30);  // half of a 1 s zoom
        EXPECT_NEAR(CamSize(), 3.5, 0.03);
        game.Step(31);
        EXPECT_FLOAT_EQ(CamSize(), 4);
    }
    {
        GameHarness game(Options("play_move_zone.json"));
        ASSERT_TRUE(game.built);
        WaitForPlay(game);
        GameManager& gm = game.gm();
        // In this level ScaleCam() writes to the virtual camera, so the main camera's size is kept
        // to show that the call itself leaves it alone.
        const float mainSize = CamSize();
        gm.ScaleCam(3, 0);
        EXPECT_FLOAT_EQ(gm.virtualCamera->orthographicSize, 3);
        EXPECT_FLOAT_EQ(CamSize(), mainSize);  // the follow camera sets it when it next drives
        game.Step();
        EXPECT_FLOAT_EQ(CamSize(), 3);
    }
}

TEST(PlayCamera, FollowCameraKeepsTheViewInsideTheCameraZone) {
    GameHarness game(Options("play_move_zone.json"));
    ASSERT_TRUE(game.built);
    WaitForPlay(game);
    GameManager& gm = game.gm();
    ASSERT_TRUE(gm.virtualCamera->gameObject()->activeInHierarchy());
    // Centre and size: the zone spans x from -8 to 12 and y from -5 to 7. It has to match the
    // camera zone of play_move_zone.json.
    const engine::Rect zone{{2, 1}, {20, 12}};
    // The first two places lie far beyond opposite corners, which presses the view against each of
    // them. The place inside the zone has to come last, because the centring checks after the loop
    // read where it leaves the camera.
    for (engine::Vec3 where : {engine::Vec3{40, 30, 0}, engine::Vec3{-40, -30, 0}, engine::Vec3{3, 1, 0}}) {
        SCOPED_TRACE(std::to_string(where.x) + ", " + std::to_string(where.y));
        // The transform and the controller's own position field are both set, so that they agree
        // when the game steps on.
        gm.player->transform().SetPosition(where);
        gm.player->position = where;
        game.StepSeconds(3);
        const engine::Rect view = engine::Camera::main()->viewRect();
        EXPECT_GE(view.Min().x, zone.Min().x - 1e-3);
        EXPECT_GE(view.Min().y, zone.Min().y - 1e-3);
        EXPECT_LE(view.Max().x, zone.Max().x + 1e-3);
        EXPECT_LE(view.Max().y, zone.Max().y + 1e-3);
    }
    // Inside the zone the camera centres on the fish.
    EXPECT_NEAR(CamPosition().x, 3, 0.05);
    EXPECT_NEAR(CamPosition().y, 1, 0.05);
}

TEST(PlayCamera, WithFramingOffTheViewComesBackAfterAReviveOrAMutation) {
    struct Case {
        const char* what;
        bool revive;
    };
    for (const Case& c : {Case{"revive", true}, Case{"mutation", false}}) {
        SCOPED_TRACE(c.what);
        CommandLine o = Options("play_move_zone.json");
        o.mode = "survival";  // the survival joystick: the follow camera does not frame the fish
        GameHarness game(o);
        ASSERT_TRUE(game.built);
        WaitForPlay(game);
        GameManager& gm = game.gm();
        ASSERT_TRUE(gm.virtualCamera->gameObject()->activeInHierarchy());
        ASSERT_FALSE(gm.virtualCamera->framingEnabled);
        // Kept for the mutation case, which expects the view to return here; the revive case
        // expects the middle of the level instead.
        const engine::Vec3 start = CamPosition();
        // Caught at the zone's right: the view closes in on the fish.
        gm.player->transform().SetPosition({8, 2, 0});
        gm.player->position = {8, 2, 0};
        gm.player->isStop = true;
        if (c.revive) {
            gm.MoveCamToPlayer(0.3f);
            game.StepSeconds(0.5);
            EXPECT_NEAR(CamPosition().x, 8, 0.05);
            EXPECT_NEAR(CamPosition().y, 2, 0.05);
            gm.player->Revive();
            // With a half height of 5, the zone's y range leaves the centre between -5 + 5 = 0 and
            // 7 - 5 = 2, so y = 0 is just allowed.
            game.StepSeconds(1);
            // Back to the middle of the level (kept inside the zone: y from 0 to 2 at this size).
            EXPECT_NEAR(CamPosition().x, 0, 0.05);
            EXPECT_NEAR(CamPosition().y, 0, 0.05);
        } else {
            gm.player->PlayerMutate(40, SetPointType::Add);
            // Sampled while the mutation is still running: the camera must already be more than 1
            // unit on its way to the fish at x = 8.
            game.StepSeconds(0.15);
            EXPECT_GT(CamPosition().x, start.x + 1) << "the view moves to the mutating fish";
            ASSERT_TRUE(game.StepUntil([&] { return gm.isPlay(); }, 12));
            // Back where it was, as far as the zone allows at the grown fish's zoom.
            const engine::Vec2 back = engine::FollowCamera::Confine(
                start.xy(), engine::Camera::main()->halfExtents(), engine::Rect{{2, 1}, {20, 12}});
            // The expected point uses the half extents after the growth: a larger view has less
            // room inside the zone, so the old centre may have to shift inwards.
            EXPECT_NEAR(CamPosition().x, back.x, 0.05);
            EXPECT_NEAR(CamPosition().y, back.y, 0.05);
        }
    }
}

}  // namespace
}  // namespace reefbite::testing
