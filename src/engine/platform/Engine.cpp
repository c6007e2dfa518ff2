#include "engine/platform/Engine.h"

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/input/Input.h"
#include "engine/input/TapArea.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Engine* gEngine = nullptr;
constexpr int kIgnoreRaycastLayer = 2;
}  // namespace

Engine* Engine::Current() {
    return gEngine;
}

// The screen the platform set up before the engine started is the engine's from now on.
Engine::Engine() : screen_(Screen::Current()) {
    gEngine = this;
    Screen::SetCurrent(&screen_);
    Time::SetCurrent(&time_);
    Input::SetCurrent(&input_);
    Scene::SetCurrent(&scene_);
    SceneManager::SetCurrent(&scenes_);
    Scheduler::SetCurrent(&scheduler_);
    TweenManager::SetCurrent(&tweens_);
    Physics2D::SetCurrent(&physics_);
    MainThreadDispatcher::SetCurrent(&dispatcher_);
}

Engine::~Engine() {
    tweens_.KillAll(false);
    scene_.Clear();
    scheduler_.Clear();
    if (paused_) Mixer::Get().SetPaused(false);  // the hold on the sounds was this engine's
    if (gEngine == this) {
        gEngine = nullptr;
        Screen::SetCurrent(nullptr);
        Time::SetCurrent(nullptr);
        Input::SetCurrent(nullptr);
        Scene::SetCurrent(nullptr);
        SceneManager::SetCurrent(nullptr);
        Scheduler::SetCurrent(nullptr);
        TweenManager::SetCurrent(nullptr);
        Physics2D::SetCurrent(nullptr);
        MainThreadDispatcher::SetCurrent(nullptr);
        Camera::SetMain(nullptr);
    }
}

void Engine::Frame(float realDt) {
    const float dt = std::clamp(realDt, 0.0f, time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += realDt;

    dispatcher_.Drain();
    scenes_.Update();
    Input::BeginFrame();
    DeliverTaps();
    physics_.DispatchEvents();
    scene_.RunStarts();

    // Fixed steps in scaled time; none while the game is frozen.
    stepsLastFrame_ = 0;
    if (time_.fixedDeltaTime > 1e-6f && time_.timeScale > 0) {
        accumulator_ += time_.deltaTime;
        const float frameDelta = time_.deltaTime;
        // A step that freezes the game (time scale 0) is the last one of the frame.
        while (time_.timeScale > 0 && time_.fixedDeltaTime > 1e-6f &&
               accumulator_ + 1e-7 >= time_.fixedDeltaTime && stepsLastFrame_ < 64) {
            Input::BeginFixedStep();
            time_.inFixedTimeStep = true;
            time_.deltaTime = time_.fixedDeltaTime;
            scene_.RunFixedUpdate();
            physics_.Step();
            physics_.DispatchEvents();
            scheduler_.RunFixedPass();
            time_.inFixedTimeStep = false;
            time_.deltaTime = frameDelta;
            accumulator_ -= time_.fixedDeltaTime;
            ++stepsLastFrame_;
        }
    }
    scene_.RunStarts();
    physics_.DispatchEvents();
    scene_.RunUpdate();
    physics_.DispatchEvents();
    scheduler_.RunUpdatePass();
    physics_.DispatchEvents();
    tweens_.Update(time_.deltaTime, time_.unscaledDeltaTime);
    physics_.DispatchEvents();
    if (onLayout) onLayout();
    scene_.RunLateUpdate();
    if (onRender) onRender();
    scheduler_.RunEndOfFramePass();
    scene_.FlushDestroyed();
    physics_.DispatchEvents();
    RunFrameEndHooks();
}

void Engine::DeliverTaps() {
    if (Input::touchCount() == 0 || Input::GetTouch(0).phase != TouchPhase::Began) return;
    Vec2 screen = Input::GetTouch(0).position;
    if (uiTakesTouch && uiTakesTouch(screen)) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    auto hits = physics_.OverlapPoint(world, LayerMask::ALL & ~(1u << kIgnoreRaycastLayer));
    // Every object under the finger, by its collider or its drawn shape with a finger's margin: the
    // one whose shape lies nearest takes the tap. Where the finger is on several, a drawn shape goes
    // before a bare collider (the sea's zone boxes cover everything), then the nearest middle wins
    // (fish that overlap).
    GameObject* best = nullptr;
    float bestEdge = 0, bestMiddle = 0;
    bool bestDrawn = false;
    auto consider = [&](GameObject* g, float edge, Vec2 middle, bool drawn) {
        const float d = (middle - world).SqrLength();
        const bool better =
            !best || edge < bestEdge || (edge == bestEdge && (drawn != bestDrawn ? drawn : d < bestMiddle));
        if (!better) return;
        best = g;
        bestEdge = edge;
        bestMiddle = d;
        bestDrawn = drawn;
    };
    for (Collider2D* c : hits)
        if (!c->GetComponent<TapArea>()) consider(c->gameObject(), 0, c->GetWorldShape().center, false);
    for (TapArea* area : TapArea::All()) {
        GameObject* g = area->gameObject();
        if (!area->isActiveAndEnabled() || g->layer == kIgnoreRaycastLayer) continue;
        const float edge = area->DistanceTo(world);
        if (edge <= area->margin) consider(g, edge, area->Centre(), true);
    }
    if (!best) return;
    const auto& comps = best->components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i]->isActiveAndEnabled()) comps[i]->OnTap();
}

void Engine::RunFrameEndHooks() {
    for (auto& fn : frameEndHooks_)
        if (fn) fn();
}

void Engine::OnLowMemory() {
    const auto handlers = lowMemoryHandlers_;  // a handler may unsubscribe
    for (const auto& [id, fn] : handlers)
        if (fn) fn();
}

int Engine::AddLowMemoryHandler(std::function<void()> fn) {
    // Ids start at 1 and are not reused, so removing an old id cannot drop a newer handler.
    const int id = nextLowMemoryId_++;
    lowMemoryHandlers_.emplace_back(id, std::move(fn));
    return id;
}

void Engine::RemoveLowMemoryHandler(int id) {
    std::erase_if(lowMemoryHandlers_, [id](const auto& h) { return h.first == id; });
}

void Engine::UnloadUnusedAssets() {
    GlyphAtlas::Instance().Clear();
}

void Engine::SetPaused(bool paused, bool background) {
    if (paused_ == paused) return;
    paused_ = paused;
    // Resuming clears the flag whatever the caller passed.
    background_ = paused && background;
    Mixer::Get().SetPaused(paused);  // sounds hold while the game is in the background
    scene_.BroadcastPause(paused);
    RunFrameEndHooks();
}

void Engine::Quit() {
    if (quit_) return;
    // Set before the broadcast, so a quit handler that calls Quit again returns at once.
    quit_ = true;
    scene_.BroadcastQuit();
    RunFrameEndHooks();
}

}  // namespace engine
