#pragma once
// The drawable size in pixels and the edges covered on it, set by the platform backend. The engine
// holds the screen (Engine::screen()); code that draws or lays out reads it through Current().

namespace engine {

/// Distances in from the four edges of the screen, in pixels.
struct ScreenInsets {
    float top = 0, bottom = 0, left = 0, right = 0;
};

class Screen {
public:
    /// What the device draws over: a notch or camera cut-out at the top, the gesture bar at the
    /// bottom, rounded corners. The platform sets it; a desktop run simulates a phone's.
    ScreenInsets safeInsets{};
    /// What the app's own overlays cover inside the safe edges (an ad banner along the bottom), in
    /// pixels. Each overlay writes its edge while it shows and clears it when it hides.
    ScreenInsets overlayInsets{};
    int width = 540;
    int height = 960;
    float dpi = 160;
    /// -1: never sleep. Stored for the platform to honour.
    int sleepTimeout = 0;
    int targetFrameRate = 60;
    int vSyncCount = 1;

    /// The running engine's screen. With no engine, the one an engine takes over when it starts
    /// (what the platform set up before it); made afresh of the defaults above whenever an engine
    /// starts or ends, so nothing carries from one engine to the next.
    static Screen& Current();
    /// Set by the engine to its own screen, and back to null when it ends.
    static void SetCurrent(Screen* screen);
};

}  // namespace engine
