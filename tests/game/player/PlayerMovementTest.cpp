// Steering the player fish: the stay-level dash at a tapped fish, the touch target of the move levels
// and where it stops at the play zone's edge, and taps without a network.
#include <gtest/gtest.h>

#include "data/DataGame.h"

#include "PlayerWorld.h"

namespace reefbite::testing {
namespace {

using engine::Vec2;

// Feeds taps, drags and stick pushes to the player fish and compares two different positions:
// player.position, the target it heads for, and its transform, where it is now. The dash tests tap
// named fish in a stay level, the PlayerTouch tests steer by finger in a move level, and the
// joystick test runs that level in Testing mode. Input takes effect as the engine steps, so frames
// follow every feed. Here a tap made during a dash is kept, and starts the next dash once the
// first has ended.
TEST(PlayerDash, ASecondTapDuringADashWaitsForItsEndThenStartsTheNext) {
    PlayerWorld world(LoadFixture("player_stay.json"));
    world.WaitForPlay();
    PlayerController& player = *world.player();
    Enemy* right = world.Fish("right");
    Enemy* left = world.Fish("left");
    ASSERT_TRUE(right && left);

    world.TapFish("right");
    ASSERT_TRUE(player.isMove);
    // The tap took just two frames, so the fish is still on its way and this target belongs to the
    // first dash.
    const Vec2 target = player.position.xy();
    EXPECT_EQ(target, right->transform().position().xy());

    world.TapFish("left");  // while the fish is still on its way
    EXPECT_EQ(player.position.xy(), target) << "the dash under way is not turned aside";
    EXPECT_EQ(player.KeptTap(), left->gameObject());
    // The loop ends on the frame the kept tap is used up, so the checks below see the second dash
    // just begun, before it can arrive.
    for (int i = 0; i < 300 && player.KeptTap(); ++i) world.engine.Step(1);
    EXPECT_FALSE(right->gameObject()->activeSelf()) << "the dash ended on the first fish";
    EXPECT_TRUE(player.isMove) << "the kept tap starts the next dash";
    EXPECT_EQ(player.position.xy(), left->transform().position().xy());
    EXPECT_EQ(player.KeptTap(), nullptr);
}

TEST(PlayerDash, OnArrivalTheFishFacesLeftOrRightByItsBody) {
    PlayerWorld world(LoadFixture("player_stay.json"));
    world.WaitForPlay();
    PlayerController& player = *world.player();
    world.TapFish("left");
    world.Seconds(2);
    ASSERT_FALSE(player.isMove);
    EXPECT_FLOAT_EQ(player.last_angle, 180.0f) << "it swam left, so its body is mirrored";
    EXPECT_FALSE(player.facingRight);
}

TEST(PlayerDash, WithoutANetworkATapOpensTheDialogAndTheFishStays) {
    PlayerWorld world(LoadFixture("player_stay.json"));
    world.WaitForPlay();
    PlayerController& player = *world.player();
    const Vec2 start = player.transform().position().xy();
    // This must follow the world's construction, which sets the network reachable. The flag is
    // static, and the world's destructor turns it back on for later tests.
    engine::Network::reachable = false;
    world.TapFish("right");
    world.Seconds(0.5f);
    EXPECT_TRUE(world.canvas->dialogNoInternet());
    EXPECT_FALSE(player.isMove);
    // Exact equality is meant: the refused tap must not move the fish even slightly.
    EXPECT_EQ(player.transform().position().xy(), start);
}

// Gives each test a fresh move level in which the opening camera move is over and the player has
// control.
class PlayerTouch : public ::testing::Test {
protected:
    PlayerTouch() : world(LoadFixture("player_move.json")) { world.WaitForPlay(); }
    PlayerWorld world;
};

TEST_F(PlayerTouch, ATapBeyondThePlayZoneEdgeStopsHalfAUnitInside) {
    PlayerController& player = *world.player();
    const float x = player.transform().position().x;
    // The tap is straight above the fish, so x must stay as it is and y alone is limited: 3.5 -
    // 0.5 = 3.0, although the finger is at 4.6.
    world.Tap({x, 4.6f});  // the edge's lower side is at y = 3.5
    EXPECT_NEAR(player.position.x, x, 1e-4f);
    EXPECT_NEAR(player.position.y, 3.0f, 1e-4f);
    // 300 frames give the fish time to arrive, which shows that it really stops at the limited
    // target and does not swim on to the edge.
    world.Seconds(5);
    EXPECT_NEAR(player.transform().position().y, 3.0f, 1e-4f);
    EXPECT_FALSE(player.isMove);
}

TEST_F(PlayerTouch, ATapInsideThePlayZoneIsTheTarget) {
    PlayerController& player = *world.player();
    world.Tap({1.0f, -1.0f});
    // The tap goes from world to screen and back through the camera, so the target is compared
    // with a small tolerance.
    EXPECT_NEAR(player.position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(player.position.y, -1.0f, 1e-3f);
    EXPECT_TRUE(player.isStart);
    EXPECT_FALSE(world.canvas->btnHome().interactable) << "once moving, the home button is off";
}

TEST_F(PlayerTouch, AHeldFingerSetsTheTargetOnceAndSlidingDoesNotRetarget) {
    PlayerController& player = *world.player();
    // The finger is pressed without a release, unlike Tap, so the following frames see one
    // continuous touch.
    engine::Input::FeedPress(world.ScreenOf({1, -1}));
    world.engine.Step(3);  // Began, then Stationary
    EXPECT_TRUE(player.isHold);
    const Vec2 held = player.position.xy();
    EXPECT_NEAR(held.x, 1.0f, 0.05f) << "the follow camera may have moved a little";
    world.engine.Step(3);  // still held where it was
    engine::Input::FeedMove(world.ScreenOf({-1, 1}));
    world.engine.Step(2);
    // A second, smaller slide follows the large one; neither may replace the target set when the
    // finger went down, hence the exact comparison below.
    engine::Input::FeedMove(world.ScreenOf({-1.1f, 1}));
    world.engine.Step(2);
    EXPECT_EQ(player.position.xy(), held);
    engine::Input::FeedRelease();
    world.engine.Step(2);
    EXPECT_FALSE(player.isHold);
}

}  // namespace
}  // namespace reefbite::testing

namespace reefbite::testing {
namespace {

TEST_F(PlayerTouch, WithDragSteeringTheFishFollowsTheDragNotTheSpotTheFingerWentDown) {
    DataGame::SetSteering(Steering::Drag);
    PlayerController& player = *world.player();
    const Vec2 start = player.transform().position().xy();
    // Down well away from the fish: with tap steering the fish would swim there.
    engine::Input::FeedPress(world.ScreenOf(start + Vec2{3, 2}));
    world.Seconds(0.5f);
    EXPECT_NEAR((player.transform().position().xy() - start).Length(), 0, 0.05f)
        << "a touch alone moves nothing";
    // The finger slides one unit right and one up, in small steps, and rests there.
    for (int i = 1; i <= 10; ++i) {
        // ScreenOf uses the camera as it stands on this frame. If the camera has followed the
        // fish, the finger's path on screen is not exactly one unit, and the 0.25 tolerances below
        // leave room for that. At i = 10 the finger is at start + (4, 3), one unit right and up
        // from where it went down.
        engine::Input::FeedMove(world.ScreenOf(start + Vec2{3 + 0.1f * i, 2 + 0.1f * i}));
        world.engine.Step(1);
    }
    world.Seconds(1.5f);
    const Vec2 moved = player.transform().position().xy() - start;
    EXPECT_NEAR(moved.x, 1, 0.25f) << "the fish moved as the finger did";
    EXPECT_NEAR(moved.y, 1, 0.25f);
    engine::Input::FeedRelease();
    world.Seconds(0.5f);
    EXPECT_FALSE(player.isMove);
    // Puts the steering back to taps. The test uses EXPECT checks throughout, which do not return
    // early, so a failed one cannot skip this line.
    DataGame::SetSteering(Steering::Tap);
}

TEST_F(PlayerTouch, ATapThatTheUiTakesNeverMovesTheFish) {
    PlayerController& player = *world.player();
    // The hook claims every point for the interface, so the tap must reach neither the target nor
    // the start flag.
    world.engine.uiTakesTouch = [](Vec2) { return true; };
    world.Tap({1.0f, -1.0f});
    world.Seconds(0.5f);
    EXPECT_FALSE(player.isMove);
    EXPECT_FALSE(player.isStart);
}

TEST(PlayerTutorial, TheFirstMoveOfATutorialMoveLevelHidesTheHint) {
    LevelData level = LoadFixture("player_move.json");
    // The flag is set before the world is built, because the level is constructed from this data
    // in the constructor.
    level.isTutor = true;
    PlayerWorld world(level);
    world.WaitForPlay();
    ASSERT_TRUE(world.canvas->tutorFreeMove());
    world.Tap({1.0f, -1.0f});
    EXPECT_FALSE(world.canvas->tutorFreeMove());
}

TEST(PlayerJoystick, TheSteeredFishStaysInTheMiddleOfTheScreen) {
    PlayerWorld world(LoadFixture("player_move.json"), GameMode::Testing);
    world.WaitForPlay();
    PlayerController& player = *world.player();
    // Pushed against each side, the fish stops on the edge of its area (which the HUD test checks is
    // clear of the HUD), never past the middle of the view the stick has always kept it in.
    const Vec2 sticks[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const Vec2 stick : sticks) {
        SCOPED_TRACE("stick " + std::to_string(stick.x) + ", " + std::to_string(stick.y));
        engine::Input::SetJoystick(stick);
        // The stick keeps its value until it is set again, so one call steers for all 480 frames,
        // time enough to cross from the opposite side where the previous push ended.
        world.Seconds(8);
        EXPECT_TRUE(player.isMove);
        const engine::Camera& cam = *engine::Camera::main();
        const engine::Vec3 vp = cam.WorldToViewportPoint(player.transform().position());
        const engine::Vec3 sp = cam.WorldToScreenPoint(player.transform().position());
        const engine::Rect area = player.JoystickArea();
        // In viewport fractions the fish must stay between 15% and 85% of the width and 10% and
        // 90% of the height, whichever way it is pushed.
        EXPECT_GE(vp.x, 0.15f - 1e-3f);
        EXPECT_LE(vp.x, 0.85f + 1e-3f);
        EXPECT_GE(vp.y, 0.1f - 1e-3f);
        EXPECT_LE(vp.y, 0.9f + 1e-3f);
        if (stick.x != 0) {
            // The axis being pushed is the one compared with the area's border, to within one
            // pixel; for the stick (1, 0) that is sp.x against the right side.
            EXPECT_NEAR(sp.x, stick.x > 0 ? area.Max().x : area.Min().x, 1.0f) << "pushed to the edge";
        }
        if (stick.y != 0) {
            EXPECT_NEAR(sp.y, stick.y > 0 ? area.Max().y : area.Min().y, 1.0f) << "pushed to the edge";
        }
    }
    // The stick is centred explicitly, as it would otherwise go on pushing the fish.
    engine::Input::SetJoystick({0, 0});
    world.engine.Step(2);
    EXPECT_FALSE(player.isMove) << "releasing the stick stops the fish";
}

}  // namespace
}  // namespace reefbite::testing
