/*
 * Keeps a copy of the latest draw list and camera view, and turns them into pixels only on demand.
 * Render stores the frame and marks the canvas stale; SaveScreenshot and ReadPixels go through
 * Rasterise, which draws only if the canvas does not show that frame yet, then take their result
 * from the canvas.
 */
#include "engine/platform/HeadlessBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/OffscreenCanvas.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

HeadlessBackend::HeadlessBackend() : canvas_(std::make_unique<OffscreenCanvas>()) {}
HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::Init(const BackendConfig& config) {
    config_ = config;
    if (config_.width <= 0 || config_.height <= 0) {
        return Fail("headless: the frame size must be positive, not " + std::to_string(config_.width) + "x" +
                    std::to_string(config_.height));
    }
    // Must agree with the size Render gives the view.
    Screen::Current().width = config_.width;
    Screen::Current().height = config_.height;
    return true;
}

// Scripts and tests feed Input directly; there is nothing to read here.
void HeadlessBackend::PumpEvents(Engine&) {}

void HeadlessBackend::Render(DrawList& list) {
    list.Sort();
    // Copied after sorting, so a later picture does not depend on what the caller does with its
    // list.
    last_ = list;
    lastView_ = FrameView::FromCamera(Camera::main(), config_.width, config_.height);
    haveFrame_ = true;
    drawn_ = false;
    if (config_.drawEveryFrame) {
        std::string error;
        if (!Rasterise(error)) Debug::LogOnce("headless-draw", "headless: cannot draw the frame: " + error);
    }
}

bool HeadlessBackend::Rasterise(std::string& error) {
    if (!haveFrame_) {
        error = "no frame has been rendered yet";
        return false;
    }
    // Two pictures of one frame raise the count by one.
    if (drawn_) return true;
    if (!canvas_->Draw(last_, lastView_, error)) return false;
    drawn_ = true;
    ++rasterised_;
    return true;
}

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
    std::string error;
    if (!Rasterise(error) || !canvas_->SavePng(path, error)) {
        return Fail("cannot save the screenshot '" + path + "': " + error);
    }
    return true;
}

bool HeadlessBackend::ReadPixels(FramePixels& out) {
    std::string error;
    if (!Rasterise(error) || !canvas_->ReadPixels(out, error)) {
        return Fail("cannot read the frame's pixels: " + error);
    }
    return true;
}

void HeadlessBackend::Shutdown() {
    // Replacing the canvas frees its surface; pictures then fail until Render runs again.
    canvas_ = std::make_unique<OffscreenCanvas>();
    haveFrame_ = drawn_ = false;
    last_.Clear();
}

}  // namespace engine
