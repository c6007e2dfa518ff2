#pragma once
// The desktop (and later Android) backend: one resizable, high-DPI aware window, drawn by SDL's
// renderer with vsync and a frame-rate cap. The mouse and the first SDL finger feed Input's touch;
// arrow keys, WASD and a gamepad's left stick or d-pad feed the joystick direction. Losing focus
// or being minimised (in a browser: the page hidden) pauses the application, getting them back
// resumes it; closing quits. F11 toggles desktop fullscreen. Screenshots are drawn offscreen on the
// CPU, like headless ones, so a picture never depends on the GPU; with no GPU at all the window
// shows those CPU frames.
//
// In a browser page the picture's backing (the canvas's pixels) may have fewer pixels than the
// screen (RenderScale, adaptive unless the page says otherwise): the game still lays out, draws and
// reads touches in the screen's own pixels, SDL's renderer scale maps them onto the backing, and the
// page stretches the canvas over the screen.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/RenderScale.h"
#include "engine/render/FrameView.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

class SdlDrawListRenderer;
class OffscreenCanvas;

class SdlBackend : public Backend, public Haptics {
public:
    SdlBackend();
    ~SdlBackend() override;

    bool Init(const BackendConfig& config) override;
    void PumpEvents(Engine& engine) override;
    float NextFrameTime() override;
    void Render(DrawList& list) override;
    bool SaveScreenshot(const std::string& path) override;
    bool ReadPixels(FramePixels& out) override;
    bool headless() const override { return false; }
    void Shutdown() override;
    void SetPageHidden(bool hidden, Engine& engine) override;

    // Haptics, installed while the window is open: the page's vibrator in a browser, the rumble of
    // the gamepads plugged in on the desktop.
    bool CanVibrate() const override;
    void Vibrate(float seconds, float strength) override;
    bool PrefersReducedMotion() const override;

    /// The backing's pixels (what is drawn; the game lays out on the screen's) and whether a render
    /// scale sizes it (false: the backing is the screen, as on the desktop).
    PixelSize backingPixels() const { return backing_; }
    bool scaled() const { return scaled_; }
    RenderScale& renderScale() { return renderScale_; }
    const RenderScale& renderScale() const { return renderScale_; }
    /// Sizes the backing for the render scale's step (a browser page's canvas) and maps the screen
    /// onto it.
    void ApplyBacking();

private:
    void HandleEvent(const SDL_Event& e, Engine& engine);
    void HandleWindowEvent(const SDL_Event& e, Engine& engine);
    void HandleKey(const SDL_Event& e, bool down);
    void UpdateScreenSize();
    void UpdatePause(Engine& engine);
    void UpdatePadDirection();
    void ReleaseTouch();
    /// Window point (SDL mouse coordinates) to a screen pixel, y up.
    Vec2 WindowToScreen(float x, float y) const;
    bool DrawPicture(std::string& error);
    /// Tells the render scale how long this frame's own work took (NextFrameTime to presented).
    void CountFrameWork();
    bool PresentCpuFrame();

    BackendConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawListRenderer> drawer_;
    std::unique_ptr<OffscreenCanvas> canvas_;
    DrawList last_;
    FrameView lastView_;
    bool haveFrame_ = false;
    bool pictureDrawn_ = false;
    bool videoStarted_ = false;
    // With no GPU the frame is filled on the CPU like a picture and shown through one texture.
    bool cpuFrames_ = false;
    SDL_Texture* frameTexture_ = nullptr;
    int frameTextureW_ = 0, frameTextureH_ = 0;

    // Window state
    int windowW_ = 0, windowH_ = 0;
    bool fullscreen_ = false;
    bool focused_ = true;  // a new window counts as in front until told otherwise
    bool minimised_ = false;
    bool pageHidden_ = false;  // a browser page in a tab that is not shown
    int sleepTimeout_ = 0;

    // The touch: the left mouse button or the first finger down, never both.
    enum class TouchSource { None, Mouse, Finger };
    TouchSource touchSource_ = TouchSource::None;
    int64_t fingerId_ = 0;

    // Direction keys: arrows and WASD held separately so releasing one keeps the other.
    bool arrowHeld_[4] = {};
    bool wasdHeld_[4] = {};

    // Gamepads by instance id; the stick and d-pad of any of them steer.
    std::map<int32_t, _SDL_GameController*> pads_;
    Vec2 padStick_{};
    bool padDpad_[4] = {};  // left, right, up, down
    Vec2 lastPadDirection_{};

    uint64_t lastFrameCounter_ = 0;

    // The picture's backing and the render scale that sizes it (a browser page only).
    bool scaled_ = false;
    RenderScale renderScale_;
    PixelSize backing_{};
    double askedRatio_ = 0;   // the canvas's pixels a point asked of SDL
    uint64_t workStart_ = 0;  // when the frame's own work began (after NextFrameTime)
};

}  // namespace engine
