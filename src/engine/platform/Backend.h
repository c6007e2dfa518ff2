#pragma once
// One backend per platform behind this interface: SDL (window, renderer, input, audio device) and
// headless (no window, no device, frames of exactly 1/60 s, offscreen drawing for screenshots).
//
// Both rasterise with SDL's renderer; pictures (screenshots, read-back pixels) always come from
// the software renderer drawing into a surface, so a picture is the same headless and windowed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Engine;

struct BackendConfig {
    bool headless = false;
    int width = 540, height = 960;
    std::string title = "Reefbite";
    /// Windowed: wait for the display's refresh when presenting.
    bool vsync = true;
    /// Frames per second the windowed loop never exceeds (0: no cap).
    int frameRateCap = 60;
    /// The frames are called by the program around the game at the display's pace (a browser page's
    /// animation frames): the backend never waits for the next one, whatever the caps say.
    bool pacedByHost = false;
    /// Headless: rasterise every frame as it is rendered, not only when a picture is asked for.
    bool drawEveryFrame = false;
};

/// A picture of a frame: RGBA8 in memory order R, G, B, A, rows top to bottom.
struct FramePixels {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    /// The pixel at (x, y) from the top left, unpacked to 0..255 per channel.
    struct Rgba {
        int r = 0, g = 0, b = 0, a = 0;
    };
    Rgba At(int x, int y) const;
};

class Backend {
public:
    virtual ~Backend() = default;
    /// Opens the window (or the offscreen target). False with a logged reason on failure.
    virtual bool Init(const BackendConfig& config) = 0;
    /// Reads platform events into Input, reports pause/resume and quit to the engine.
    virtual void PumpEvents(Engine& engine) = 0;
    /// Seconds the frame that is about to run should count (headless: 1/60).
    virtual float NextFrameTime() = 0;
    /// Rasterises the frame (world items through the main camera, then screen items) and presents it.
    virtual void Render(DrawList& list) = 0;
    /// Writes the last rendered frame to a PNG; false with a logged reason on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    /// The last rendered frame as pixels (software renderer); false when nothing was rendered yet.
    virtual bool ReadPixels(FramePixels& out) = 0;
    virtual bool headless() const = 0;
    virtual void Shutdown() {}
    /// The browser page was hidden or shown again: a window pauses as when it loses the focus.
    virtual void SetPageHidden(bool hidden, Engine& engine) {
        (void)hidden;
        (void)engine;
    }
    /// Why the last Init, SaveScreenshot or ReadPixels failed (also logged).
    const std::string& lastError() const { return lastError_; }

    /// The backend for this run: SDL for a window, headless otherwise.
    static std::unique_ptr<Backend> Create(bool headless);

protected:
    /// Records and logs a failure; returns false for `return Fail(...)`.
    bool Fail(const std::string& message);
    std::string lastError_;
};

}  // namespace engine
