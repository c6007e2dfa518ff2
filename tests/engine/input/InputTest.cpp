/*
 * Feeds presses, moves and releases to Input and checks what frame code, physics steps and tapped
 * objects learn of them. Fed events take effect when the engine runs its next frame, so each test
 * feeds first, then steps, then reads the touch. A press and a release fed together are spread
 * over two frames, which is why the tap tests step twice. The fixture sets the screen size and a
 * main camera, through which the tests turn a world position into the screen position to press.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class TapCounter : public Component {
public:
    int taps = 0;
    void OnTap() override { ++taps; }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Current().width = 540;
        Screen::Current().height = 960;
        GameObject* cam = engine.scene().CreateObject("Main Camera");
        camera = cam->AddComponent<Camera>();
        Camera::SetMain(camera);
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(InputTest, APressAndReleaseBetweenFramesStillGiveBeganThenEnded) {
    Input::FeedPress({100, 200});
    // Fed before any frame has run: the release has to wait a frame, or the press would never be
    // seen.
    Input::FeedRelease();
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Began);
    engine.Step();
    EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Ended);
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::FirstTouchPhase(), TouchPhase::Ended) << "no touch reads as Ended";
}

TEST_F(InputTest, HeldTouchIsStationaryUntilItMoves) {
    Input::FeedPress({10, 10});
    engine.Step();
    engine.Step();
    EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Stationary);
    Input::FeedMove({30, 10});
    engine.Step();
    EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Moved);
    // The finger went from x 10 to x 30, so the change is 20.
    EXPECT_FLOAT_EQ(Input::GetTouch().deltaPosition.x, 20.0f);
}

// Steers in the physics step, as the player's fish does.
class StepTouchLog : public Component {
public:
    std::vector<TouchPhase> phases;
    void FixedUpdate() override {
        // Steps without a touch add nothing, so the list holds just the phases the physics code
        // saw.
        if (Input::touchCount() > 0) phases.push_back(Input::GetTouch().phase);
    }
};

TEST_F(InputTest, PhysicsStepsSeeAQuickTapEvenWhenItsFrameRunsNoStep) {
    auto* log = engine.scene().CreateObject("fish")->AddComponent<StepTouchLog>();
    // Frames of 1/60 s against a 0.02 s step: find a frame that runs no step and tap in it.
    engine.Step();
    while (engine.physicsStepsLastFrame() != 0) engine.Step();
    // Sixty frames hold 50 steps, so one frame in six runs none. Five more frames after a stepless
    // one lead up to the next.
    for (int i = 0; i < 5; ++i) engine.Step();  // up to the frame before the next stepless one
    Input::FeedPress({50, 60});
    Input::FeedRelease();
    engine.Step();
    // Guards the setup: if the tap fell in a frame with a step, the checks below would pass
    // without testing anything.
    ASSERT_EQ(engine.physicsStepsLastFrame(), 0) << "the tap's frame must be one without a step";
    EXPECT_EQ(Input::GetTouch().phase, TouchPhase::Began) << "frame code still sees the press at once";
    engine.Step(3);
    // Each phase reaches a physics step of its own, though the press came in a frame that ran no
    // step.
    EXPECT_EQ(log->phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(InputTest, PhysicsStepsSeeAHeldTouchMoveAndEnd) {
    auto* log = engine.scene().CreateObject("fish")->AddComponent<StepTouchLog>();
    Input::FeedPress({10, 10});
    // A frame as long as one physics step gives one step per frame, so the phases can be compared
    // frame by frame. The fifth frame comes after the touch has ended and adds no entry.
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    Input::FeedMove({20, 10});
    engine.Frame(0.02f);
    Input::FeedRelease();
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(log->phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary,
                                                    TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(InputTest, TapsReachObjectsExceptOnTheIgnoredLayer) {
    GameObject* fish = engine.scene().CreateObject("fish");
    fish->AddComponent<CircleCollider2D>()->radius = 1;
    auto* counter = fish->AddComponent<TapCounter>();
    engine.Step();
    // The fish sits at the world origin, so a press here lands in the middle of its circle.
    const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    Input::FeedPress({centre.x, centre.y});
    Input::FeedRelease();
    engine.Step(2);
    EXPECT_EQ(counter->taps, 1);

    fish->layer = 2;  // swimming fish of the move modes ignore taps
    Input::FeedPress({centre.x, centre.y});
    Input::FeedRelease();
    engine.Step(2);
    EXPECT_EQ(counter->taps, 1);
}

TEST_F(InputTest, TheUiTakesTouchesBeforeObjects) {
    GameObject* fish = engine.scene().CreateObject("fish");
    fish->AddComponent<CircleCollider2D>()->radius = 1;
    auto* counter = fish->AddComponent<TapCounter>();
    // Claims every touch wherever it is, so the tap must not reach the fish although it lies right
    // under the finger.
    engine.uiTakesTouch = [](Vec2) { return true; };
    const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    Input::FeedPress({centre.x, centre.y});
    Input::FeedRelease();
    engine.Step(2);
    EXPECT_EQ(counter->taps, 0);
}

TEST(CameraTest, ConversionsRoundTripAndSizeIsHalfTheViewHeight) {
    Engine engine;
    Screen::Current().width = 540;
    Screen::Current().height = 960;
    Camera* cam = engine.scene().CreateObject("cam")->AddComponent<Camera>();
    // The size is half the view height: with the camera at y 3 the top edge is at 8. Half the
    // width is 5 * 540 / 960 = 2.8125, so the right edge is at x 4.8125.
    cam->orthographicSize = 5;
    cam->transform().SetPosition({2, 3, -10});
    // Top right corner of the screen is camera + (size * aspect, size).
    const Vec3 topRight = cam->ScreenToWorldPoint({540, 960, 0});
    EXPECT_NEAR(topRight.x, 2 + 5 * 540.0f / 960.0f, 1e-4f);
    EXPECT_NEAR(topRight.y, 8, 1e-4f);
    // The camera's own x and y must come out in the middle of the viewport, which runs from 0 to
    // 1.
    const Vec3 vp = cam->WorldToViewportPoint({2, 3, 0});
    EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-5f);
    const Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({-1.25f, 4.5f, 0}));
    EXPECT_NEAR(back.x, -1.25f, 1e-4f);
    EXPECT_NEAR(back.y, 4.5f, 1e-4f);
}

}  // namespace
