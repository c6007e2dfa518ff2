#pragma once
// Game time. The frame loop advances it; game code reads it. Time scale and physics step change
// together through SetTimeScale in the game; the engine only stores them. The engine holds the clocks
// (Engine::time()); code reads and sets them through Current().

namespace engine {

class Time {
public:
    /// Scaled length of the current frame in seconds (0 while the time scale is 0).
    float deltaTime = 0;
    /// Real length of the current frame in seconds, after the frame-time cap.
    float unscaledDeltaTime = 0;
    /// The physics step in scaled seconds (0.02 by default).
    float fixedDeltaTime = 0.02f;
    /// Scaled game time since start, in seconds (double so long runs stay exact).
    double time = 0;
    double unscaledTime = 0;
    /// Real seconds since start (headless: 1/60 per frame).
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    /// Frames completed since start.
    long long frameCount = 0;
    /// A stall longer than this counts as this much, so it does not run a burst of physics steps.
    float maximumDeltaTime = 1.0f / 3.0f;
    /// True while the frame loop is inside a physics step.
    bool inFixedTimeStep = false;

    /// The running engine's clocks. With no engine, a set of clocks at the start made afresh whenever
    /// an engine starts or ends, so nothing carries from one engine to the next.
    static Time& Current();
    /// Set by the engine to its own clocks, and back to null when it ends.
    static void SetCurrent(Time* time);
};

}  // namespace engine
