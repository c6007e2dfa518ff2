#pragma once
// Game time. The frame loop advances it; game code reads it. Time scale and physics step change
// together through SetTimeScale in the game; the engine only stores them.

namespace engine {

class Time {
public:
    /// Scaled length of the current frame in seconds (0 while the time scale is 0).
    static inline float deltaTime = 0;
    /// Real length of the current frame in seconds, after the frame-time cap.
    static inline float unscaledDeltaTime = 0;
    /// The physics step in scaled seconds (0.02 by default).
    static inline float fixedDeltaTime = 0.02f;
    /// Scaled game time since start, in seconds (double so long runs stay exact).
    static inline double time = 0;
    static inline double unscaledTime = 0;
    /// Real seconds since start (headless: 1/60 per frame).
    static inline double realtimeSinceStartup = 0;
    static inline float timeScale = 1;
    /// Frames completed since start.
    static inline long long frameCount = 0;
    /// A stall longer than this counts as this much, so it does not run a burst of physics steps.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    /// True while the frame loop is inside a physics step.
    static inline bool inFixedTimeStep = false;

    /// Back to the start-of-process state (used when an engine is created).
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        fixedDeltaTime = 0.02f;
        time = unscaledTime = realtimeSinceStartup = 0;
        timeScale = 1;
        frameCount = 0;
        maximumDeltaTime = 1.0f / 3.0f;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
