#pragma once
// The backend for tests, tools and `--headless`: no window, no device, frames of exactly 1/60 s.
// Render keeps the frame (its items and the camera's view at that moment) without drawing it; the
// frame is rasterised offscreen only when a picture is asked for (SaveScreenshot, ReadPixels), or
// every frame when the config says so (benchmarks).
#include <memory>
#include <string>

#include "engine/platform/Backend.h"
#include "engine/render/FrameView.h"

namespace engine {

class OffscreenCanvas;

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    bool Init(const BackendConfig& config) override;
    void PumpEvents(Engine& engine) override;
    float NextFrameTime() override { return 1.0f / 60.0f; }
    void Render(DrawList& list) override;
    bool SaveScreenshot(const std::string& path) override;
    bool ReadPixels(FramePixels& out) override;
    bool headless() const override { return true; }
    void Shutdown() override;

    /// Frames rasterised so far (a run without pictures stays at 0).
    int framesRasterised() const { return rasterised_; }

private:
    bool Rasterise(std::string& error);
    BackendConfig config_;
    std::unique_ptr<OffscreenCanvas> canvas_;
    DrawList last_;
    FrameView lastView_;
    bool haveFrame_ = false;
    bool drawn_ = false;  // the canvas shows last_
    int rasterised_ = 0;
};

}  // namespace engine
