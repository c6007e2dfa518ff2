#pragma once
// The drawable size in pixels, set by the platform backend.

namespace engine {

/// Distances in from the four edges of the screen, in pixels.
struct ScreenInsets {
    float top = 0, bottom = 0, left = 0, right = 0;
};

class Screen {
public:
    /// What the device draws over: a notch or camera cut-out at the top, the gesture bar at the
    /// bottom, rounded corners. The platform sets it; a desktop run simulates a phone's.
    static inline ScreenInsets safeInsets{};
    /// What the app's own overlays cover inside the safe edges (an ad banner along the bottom), in
    /// pixels. Each overlay writes its edge while it shows and clears it when it hides.
    static inline ScreenInsets overlayInsets{};
    static inline int width = 540;
    static inline int height = 960;
    static inline float dpi = 160;
    /// -1: never sleep. Stored for the platform to honour.
    static inline int sleepTimeout = 0;
    static inline int targetFrameRate = 60;
    static inline int vSyncCount = 1;
};

}  // namespace engine
