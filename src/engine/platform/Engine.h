#pragma once
// The engine instance: the scene and the services it runs on, and the frame loop.
//
// One frame, in order: dispatched work from other threads; input (and taps on objects); Start of new
// components; zero or more physics steps of fixedDeltaTime scaled seconds (FixedUpdate, the contact
// step, contact events, fixed-step routines); Start again; Update; routines; tweens; layout; LateUpdate;
// render; end-of-frame routines; destroys; frame-end hooks (the store's save). Contact leaves caused by
// deactivation are dispatched at each of these phase borders. The frame time is capped at
// Time::Current().maximumDeltaTime so a stall does not run a burst of physics steps.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    Scene& scene() { return scene_; }
    /// The loaded scenes and the build list; loads under way advance at the start of each frame.
    SceneManager& scenes() { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return tweens_; }
    Physics2D& physics() { return physics_; }
    MainThreadDispatcher& dispatcher() { return dispatcher_; }
    /// The drawable size and covered edges; the backend writes them, Screen::Current() reads them.
    Screen& screen() { return screen_; }
    /// The clocks this engine's frames advance; Time::Current() reads them.
    Time& time() { return time_; }
    /// The touch, keys and joystick the backend or a script feeds; Input's functions read them.
    Input& input() { return input_; }

    /// Runs one frame that took `realDt` seconds of wall time (headless: exactly 1/60).
    void Frame(float realDt);
    /// Runs `frames` frames of 1/60 s (tests).
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Frame(1.0f / 60.0f);
    }

    /// Drawing, between LateUpdate and the end of the frame. Set by the presentation layer.
    std::function<void()> onRender;
    /// Before LateUpdate, every frame, drawn or not: the UI lays itself out, so that what places
    /// itself by the UI (a hand on a fish) sees where things are this frame.
    std::function<void()> onLayout;
    /// Asked on a touch's first frame: true when the UI takes the touch, so objects get no tap.
    std::function<bool(Vec2 screen)> uiTakesTouch;
    /// Run at the end of every frame, on pause and on quit (the store saves here).
    void AddFrameEndHook(std::function<void()> fn) { frameEndHooks_.push_back(std::move(fn)); }

    /// The platform reports that memory is low: every low-memory handler runs, in subscription order.
    void OnLowMemory();
    int AddLowMemoryHandler(std::function<void()> fn);
    void RemoveLowMemoryHandler(int id);
    /// Frees cached assets that nothing holds (the glyph page; text is laid out again when next drawn).
    static void UnloadUnusedAssets();

    /// The application lost (true) or regained (false) the foreground.
    void SetPaused(bool paused) { SetPaused(paused, paused); }
    /// Pauses or resumes; `background` tells a game sent to the background (minimised, another app
    /// in front) from a window that only lost the focus. Both pause the game.
    void SetPaused(bool paused, bool background);
    bool paused() const { return paused_; }
    /// Paused because the game went to the background, not only out of focus.
    bool background() const { return background_; }
    /// Ends the run: OnApplicationQuit, frame-end hooks, then the loop stops.
    void Quit();
    bool quitRequested() const { return quit_; }
    int physicsStepsLastFrame() const { return stepsLastFrame_; }

private:
    void DeliverTaps();
    void RunFrameEndHooks();

    // Declared in teardown order: the scene goes first, while the services it calls still exist.
    Screen screen_;
    Time time_;
    Input input_;
    MainThreadDispatcher dispatcher_;
    Physics2D physics_;
    TweenManager tweens_;
    Scheduler scheduler_;
    Scene scene_;
    SceneManager scenes_{scene_};
    std::vector<std::function<void()>> frameEndHooks_;
    std::vector<std::pair<int, std::function<void()>>> lowMemoryHandlers_;
    int nextLowMemoryId_ = 1;
    double accumulator_ = 0;
    bool paused_ = false;
    bool background_ = false;
    bool quit_ = false;
    int stepsLastFrame_ = 0;
};

}  // namespace engine
