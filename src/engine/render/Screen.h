#pragma once
// The drawable size in pixels, set by the platform backend.

namespace engine {

class Screen {
public:
    static inline int width = 540;
    static inline int height = 960;
    static inline float dpi = 160;
    /// -1: never sleep. Stored for the platform to honour.
    static inline int sleepTimeout = 0;
    static inline int targetFrameRate = 60;
    static inline int vSyncCount = 1;
};

}  // namespace engine
