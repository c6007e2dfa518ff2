#include "engine/platform/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#endif

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Engine.h"
#include "engine/platform/OffscreenCanvas.h"
#include "engine/platform/SdlDrawListRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Init and Shutdown must use the same mask: SDL counts starts per subsystem, and a mismatch would
// leave one running or stop one still in use.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
// Sticks rest a little off centre; inside this the pad does not steer.
constexpr float kStickDeadZone = 0.25f;
// The order left, right, up, down is the index the DirectionOf functions return and that
// arrowHeld_, wasdHeld_ and padDpad_ use; change them together.
constexpr Key kDirectionKeys[4] = {Key::Left, Key::Right, Key::Up, Key::Down};

int DirectionOfArrow(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
            return 0;
        case SDLK_RIGHT:
            return 1;
        case SDLK_UP:
            return 2;
        case SDLK_DOWN:
            return 3;
        default:
            return -1;
    }
}
// WASD by position on the keyboard, so other layouts steer with the same keys.
int DirectionOfWasd(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_A:
            return 0;
        case SDL_SCANCODE_D:
            return 1;
        case SDL_SCANCODE_W:
            return 2;
        case SDL_SCANCODE_S:
            return 3;
        default:
            return -1;
    }
}
int DirectionOfDpad(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return 0;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return 1;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return 2;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return 3;
        default:
            return -1;
    }
}

#ifdef __EMSCRIPTEN__
SdlBackend* gPageBackend = nullptr;  // the window's backend, for the page's questions below

// The page's choice of render scale (web/pre.js, Module.reefbiteRenderScale): "off" (-2: the backing
// is the screen), "auto" or nothing (-1: adaptive) or a step held fixed (0 to 3). The JavaScript
// compares with == only (see the haptics below).
EM_JS(int, PageRenderScale, (), {
    var v = typeof Module == "object" ? Module.reefbiteRenderScale : undefined;
    if (v == "off") return -2;
    var n = parseInt(v, 10);
    return isFinite(n) && n >= 0 ? n : -1;
});
// The device's own pixels a point (SDL reads the ratio web/pixel-ratio.js gives it).
EM_JS(double, PagePixelRatio, (), { return (typeof devicePixelRatio == "number" && devicePixelRatio) || 1; });
// Has SDL size the canvas at `ratio` pixels a point: the ratio it reads (web/pixel-ratio.js) changes,
// and a resize has it size the canvas again and report the window resized.
EM_JS(void, PageAskBackingRatio, (double ratio), {
    Module.reefbiteBackingRatio = ratio;
    window.dispatchEvent(new Event("resize"));
});
#endif
}  // namespace

SdlBackend::SdlBackend() : canvas_(std::make_unique<OffscreenCanvas>()) {}
SdlBackend::~SdlBackend() {
    Shutdown();
}

bool SdlBackend::Init(const BackendConfig& config) {
    config_ = config;
    // Touches arrive as finger events; the mouse events SDL makes up from them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    // When the picture is drawn in software, the window shows it through the windowing system's own
    // surface. SDL would otherwise back that surface with an OpenGL texture on X11, which loads the GL
    // driver (Mesa's llvmpipe: one thread per core and some 80 MB) for nothing but a copy.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(kSubsystems) != 0)
        return Fail(std::string("cannot start SDL video: ") + SDL_GetError());
    videoStarted_ = true;

    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!window_) {
        const std::string why = SDL_GetError();
        Shutdown();
        return Fail("cannot open the " + std::to_string(config.width) + "x" + std::to_string(config.height) +
                    " window: " + why);
    }
    const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer_) {
        Debug::Log(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        const std::string why = SDL_GetError();
        Shutdown();
        return Fail("cannot make a renderer for the window: " + why);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        Debug::Log(std::string("renderer: ") + info.name);
        cpuFrames_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    drawer_ = std::make_unique<SdlDrawListRenderer>(renderer_);
#ifdef __EMSCRIPTEN__
    const int scale = PageRenderScale();
    scaled_ = scale != -2;
    if (scale >= 0) renderScale_.Pin(scale);
    gPageBackend = this;
#endif

    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* pad = SDL_GameControllerOpen(i))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;

    UpdateScreenSize();
    lastFrameCounter_ = 0;
    Haptics::Install(this);
    return true;
}

void SdlBackend::Shutdown() {
#ifdef __EMSCRIPTEN__
    if (gPageBackend == this) gPageBackend = nullptr;
#endif
    if (&Haptics::Current() == this) Haptics::Install(nullptr);
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    drawer_.reset();
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(kSubsystems);
    videoStarted_ = false;
    haveFrame_ = pictureDrawn_ = false;
}

void SdlBackend::UpdateScreenSize() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    int w = windowW_, h = windowH_;
    if (scaled_) {
#ifdef __EMSCRIPTEN__
        // The canvas's pixels are the backing, sized below: the screen is the window's points at the
        // device's pixel ratio, as SDL sizes the canvas.
        const double ratio = PagePixelRatio();
        w = static_cast<int>(windowW_ * ratio);
        h = static_cast<int>(windowH_ * ratio);
#endif
    } else if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        w = windowW_;
        h = windowH_;
    }
    Screen::Current().width = std::max(1, w);
    Screen::Current().height = std::max(1, h);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::Current().dpi =
            ddpi * static_cast<float>(Screen::Current().width) / static_cast<float>(std::max(1, windowW_));
    ApplyBacking();
}

void SdlBackend::ApplyBacking() {
    const PixelSize screen{Screen::Current().width, Screen::Current().height};
    if (!scaled_ || !renderer_) {
        backing_ = screen;
        return;
    }
#ifdef __EMSCRIPTEN__
    // SDL sizes the canvas (and knows its size) at once; the resize it reports brings us back here.
    const double ratio = renderScale_.Share(screen, {windowW_, windowH_}) * PagePixelRatio();
    if (ratio != askedRatio_) {
        askedRatio_ = ratio;
        PageAskBackingRatio(ratio);
    }
#endif
    int w = screen.width, h = screen.height;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = screen.width;
        h = screen.height;
    }
    backing_ = {w, h};
    // Everything is drawn in the screen's pixels; the renderer's scale maps them onto the backing.
    SDL_RenderSetScale(renderer_, static_cast<float>(w) / static_cast<float>(screen.width),
                       static_cast<float>(h) / static_cast<float>(screen.height));
    SDL_RenderSetViewport(renderer_, nullptr);
}

void SdlBackend::CountFrameWork() {
    if (!scaled_ || workStart_ == 0) return;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t now = SDL_GetPerformanceCounter();
    const double ms = static_cast<double>(now - workStart_) * 1000.0 / freq;
    const int before = renderScale_.step();
    if (!renderScale_.AddFrame(ms, static_cast<double>(now) / freq, touchSource_ != TouchSource::None))
        return;
    ApplyBacking();
    Debug::Log("render scale: step " + std::to_string(before) + " to " + std::to_string(renderScale_.step()) +
               ", the picture " + std::to_string(backing_.width) + "x" + std::to_string(backing_.height) +
               " pixels for a screen of " + std::to_string(Screen::Current().width) + "x" +
               std::to_string(Screen::Current().height));
}

Vec2 SdlBackend::WindowToScreen(float x, float y) const {
    // High-DPI windows have more pixels than window points.
    const float sx =
        windowW_ > 0 ? static_cast<float>(Screen::Current().width) / static_cast<float>(windowW_) : 1.0f;
    const float sy =
        windowH_ > 0 ? static_cast<float>(Screen::Current().height) / static_cast<float>(windowH_) : 1.0f;
    return {x * sx, static_cast<float>(Screen::Current().height) - y * sy};
}

void SdlBackend::ReleaseTouch() {
    if (touchSource_ != TouchSource::None) Input::FeedRelease();
    touchSource_ = TouchSource::None;
}

void SdlBackend::SetPageHidden(bool hidden, Engine& engine) {
    pageHidden_ = hidden;
    UpdatePause(engine);
}

void SdlBackend::UpdatePause(Engine& engine) {
    const bool paused = !focused_ || minimised_ || pageHidden_;
    // The button or finger may come up while the window gets no events, which would leave the
    // press stuck, so it ends here.
    if (paused) ReleaseTouch();
    // Several events can report the same state, so only a change is logged. SetPaused still runs
    // every time, since a window that lost focus and is then minimised stays paused but moves to
    // the background.
    if (paused != engine.paused())
        Debug::Log(std::string("window ") + (focused_ ? "focused" : "not focused") +
                   (minimised_ ? ", minimised" : "") + (pageHidden_ ? ", page hidden" : "") +
                   (paused ? ": pausing" : ": resuming"));
    // Only a minimised window is in the background; one that lost the focus is paused in front.
    engine.SetPaused(paused, minimised_);
}

void SdlBackend::PumpEvents(Engine& engine) {
    if (!window_) return;
    if (Screen::Current().sleepTimeout != sleepTimeout_) {
        sleepTimeout_ = Screen::Current().sleepTimeout;
        if (sleepTimeout_ < 0)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, engine);
    UpdatePadDirection();
}

void SdlBackend::HandleEvent(const SDL_Event& e, Engine& engine) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            engine.Quit();
            break;
        case SDL_APP_LOWMEMORY:
            engine.OnLowMemory();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimised_ = true;
            UpdatePause(engine);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimised_ = false;
            UpdatePause(engine);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e, engine);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (touchSource_ == TouchSource::None) {
                touchSource_ = TouchSource::Mouse;
                Input::FeedPress(
                    WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            // Without a press this only moves the hover position.
            if (e.motion.which == SDL_TOUCH_MOUSEID || touchSource_ == TouchSource::Finger) break;
            Input::FeedMove(WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (touchSource_ == TouchSource::Mouse) {
                Input::FeedMove(
                    WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                ReleaseTouch();
            }
            break;
        case SDL_FINGERDOWN:
            if (touchSource_ != TouchSource::None) break;  // only the first finger is the touch
            touchSource_ = TouchSource::Finger;
            fingerId_ = e.tfinger.fingerId;
            Input::FeedPress({e.tfinger.x * static_cast<float>(Screen::Current().width),
                              (1.0f - e.tfinger.y) * static_cast<float>(Screen::Current().height)});
            break;
        case SDL_FINGERMOTION:
            if (touchSource_ != TouchSource::Finger || e.tfinger.fingerId != fingerId_) break;
            Input::FeedMove({e.tfinger.x * static_cast<float>(Screen::Current().width),
                             (1.0f - e.tfinger.y) * static_cast<float>(Screen::Current().height)});
            break;
        case SDL_FINGERUP:
            if (touchSource_ != TouchSource::Finger || e.tfinger.fingerId != fingerId_) break;
            ReleaseTouch();
            break;
        case SDL_KEYDOWN:
            HandleKey(e, true);
            break;
        case SDL_KEYUP:
            HandleKey(e, false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                padStick_ = {};
                std::fill(std::begin(padDpad_), std::end(padDpad_), false);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const float v = static_cast<float>(e.caxis.value) / 32767.0f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padStick_.x = std::clamp(v, -1.0f, 1.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                padStick_.y = std::clamp(-v, -1.0f, 1.0f);  // SDL: down is +
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (int d = DirectionOfDpad(e.cbutton.button); d >= 0) padDpad_[d] = down;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) Input::FeedKey(Key::Enter, down);
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) Input::FeedKey(Key::Back, down);
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) Input::FeedKey(Key::Escape, down);
            break;
        }
        default:
            break;
    }
}

void SdlBackend::HandleWindowEvent(const SDL_Event& e, Engine& engine) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            UpdatePause(engine);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            UpdatePause(engine);
            break;
        // Not HIDDEN/SHOWN: X11 reports a hide and a show while the window is first mapped.
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            UpdatePause(engine);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            UpdatePause(engine);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            break;
        default:
            break;
    }
}

void SdlBackend::HandleKey(const SDL_Event& e, bool down) {
    const SDL_Keycode sym = e.key.keysym.sym;
    if (const int d = DirectionOfArrow(sym); d >= 0) {
        arrowHeld_[d] = down;
        // An arrow and its WASD twin feed one key, which comes up only when both are up: with Left
        // and A held, letting go of A still feeds Left as down.
        Input::FeedKey(kDirectionKeys[d], arrowHeld_[d] || wasdHeld_[d]);
        return;
    }
    if (const int d = DirectionOfWasd(e.key.keysym.scancode); d >= 0) {
        wasdHeld_[d] = down;
        Input::FeedKey(kDirectionKeys[d], arrowHeld_[d] || wasdHeld_[d]);
        return;
    }
    switch (sym) {
        case SDLK_ESCAPE:
            Input::FeedKey(Key::Escape, down);
            break;
        case SDLK_AC_BACK:
        case SDLK_BACKSPACE:
            Input::FeedKey(Key::Back, down);
            break;
        case SDLK_SPACE:
            Input::FeedKey(Key::Space, down);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            Input::FeedKey(Key::Enter, down);
            break;
        case SDLK_F11:
            Input::FeedKey(Key::F11, down);
            // Held keys repeat their down event, which would flip the mode over and over.
            if (down && !e.key.repeat && window_) {
                fullscreen_ = !fullscreen_;
                if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
                    Debug::LogWarning(std::string("cannot switch fullscreen: ") + SDL_GetError());
                    // The flag goes back to the mode the window is really in, so the next press
                    // tries the same switch again.
                    fullscreen_ = !fullscreen_;
                }
                UpdateScreenSize();
            }
            break;
        default:
            break;
    }
}

void SdlBackend::UpdatePadDirection() {
    Vec2 dir = padStick_;
    if (dir.Length() < kStickDeadZone) {
        dir = {};
    } else {
        // Rescale so the stick starts from zero at the edge of the dead zone.
        const float l = std::min(1.0f, dir.Length());
        // A push of 0.625 gives (0.625 - 0.25) / 0.75 = 0.5, and full tilt gives 1. Both axes at
        // their limit have a length above 1, which the min holds back.
        dir = dir.Normalized() * ((l - kStickDeadZone) / (1.0f - kStickDeadZone));
    }
    if (padDpad_[0]) dir.x -= 1;
    if (padDpad_[1]) dir.x += 1;
    if (padDpad_[2]) dir.y += 1;
    if (padDpad_[3]) dir.y -= 1;
    // D-pad steps add to the stick, and diagonals are longer than 1: right and up give (1, 1), cut
    // to about (0.71, 0.71).
    if (dir.Length() > 1) dir = dir.Normalized();
    // Only changes are passed on, so a resting pad never overrides the on-screen stick.
    if (dir == lastPadDirection_) return;
    lastPadDirection_ = dir;
    Input::SetJoystick(dir);
}

float SdlBackend::NextFrameTime() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastFrameCounter_ == 0) {
        lastFrameCounter_ = now;
        return 1.0f / 60.0f;
    }
    int cap = config_.frameRateCap;
    if (Screen::Current().targetFrameRate > 0)
        cap = cap > 0 ? std::min(cap, Screen::Current().targetFrameRate) : Screen::Current().targetFrameRate;
    if (cap > 0 && !config_.pacedByHost) {
        // Vsync usually holds the pace; this keeps it where there is none (Xvfb, some drivers).
        const double minFrame = 1.0 / cap;
        const double elapsed = static_cast<double>(now - lastFrameCounter_) / freq;
        if (elapsed < minFrame) {
            SDL_Delay(static_cast<Uint32>((minFrame - elapsed) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
    }
    const double dt = static_cast<double>(now - lastFrameCounter_) / freq;
    lastFrameCounter_ = now;
    workStart_ = now;
    return static_cast<float>(dt);
}

void SdlBackend::Render(DrawList& list) {
    if (!renderer_) return;
    list.Sort();
    lastView_ = FrameView::FromCamera(Camera::main(), Screen::Current().width, Screen::Current().height);
    last_ = list;
    haveFrame_ = true;
    pictureDrawn_ = false;
    if (!cpuFrames_ || !PresentCpuFrame()) {
        drawer_->Draw(list, lastView_);
        SDL_RenderPresent(renderer_);
    }
    CountFrameWork();
}

bool SdlBackend::PresentCpuFrame() {
    std::string error;
    if (!DrawPicture(error)) return false;
    if (!frameTexture_ || frameTextureW_ != lastView_.width || frameTextureH_ != lastView_.height) {
        if (frameTexture_) SDL_DestroyTexture(frameTexture_);
        frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                          lastView_.width, lastView_.height);
        frameTextureW_ = lastView_.width;
        frameTextureH_ = lastView_.height;
        if (!frameTexture_) {
            Debug::LogOnce("cpu-frame",
                           std::string("cannot show CPU frames, drawing with SDL: ") + SDL_GetError());
            // Turns the CPU path off for later frames, whereas a failed DrawPicture above only
            // skips it for the current one.
            cpuFrames_ = false;
            return false;
        }
    }
    SDL_UpdateTexture(frameTexture_, nullptr, canvas_->pixels(), canvas_->pitch());
    SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return true;
}

// Draws the kept frame at most once, however many readers ask. A failure leaves pictureDrawn_
// false, so the next call tries again.
bool SdlBackend::DrawPicture(std::string& error) {
    if (!haveFrame_) {
        error = "no frame has been rendered yet";
        return false;
    }
    if (pictureDrawn_) return true;
    if (!canvas_->Draw(last_, lastView_, error)) return false;
    pictureDrawn_ = true;
    return true;
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    std::string error;
    // The order matters: after a failed DrawPicture the canvas may still hold an older frame,
    // which must not be saved as this one.
    if (!DrawPicture(error) || !canvas_->SavePng(path, error))
        return Fail("cannot save the screenshot '" + path + "': " + error);
    return true;
}

bool SdlBackend::ReadPixels(FramePixels& out) {
    std::string error;
    if (!DrawPicture(error) || !canvas_->ReadPixels(out, error))
        return Fail("cannot read the frame's pixels: " + error);
    return true;
}

// --- haptics ----------------------------------------------------------------------------------------

#ifdef __EMSCRIPTEN__
namespace {
// The page's vibrator and its reduced-motion preference; a browser without them says no. The
// JavaScript compares with == and != only: the formatter reads these bodies as C++ and would split
// a === into "== =", which no browser parses.
EM_JS(int, PageCanVibrate, (), { return typeof navigator != "undefined" && "vibrate" in navigator ? 1 : 0; });
EM_JS(void, PageVibrate, (int ms), {
    try {
        navigator.vibrate(ms);
    } catch (e) {
    }
});
EM_JS(int, PagePrefersReducedMotion, (), {
    return typeof matchMedia == "function" && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
}  // namespace
#endif

bool SdlBackend::CanVibrate() const {
#ifdef __EMSCRIPTEN__
    return PageCanVibrate() != 0;
#else
    for (const auto& [id, pad] : pads_)
        if (SDL_GameControllerHasRumble(pad)) return true;
    return false;
#endif
}

void SdlBackend::Vibrate(float seconds, float strength) {
    const int ms = std::clamp(static_cast<int>(std::lround(seconds * 1000)), 1, 2000);
#ifdef __EMSCRIPTEN__
    (void)strength;
    if (PageCanVibrate()) PageVibrate(ms);
#else
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
    for (const auto& [id, pad] : pads_)
        if (SDL_GameControllerHasRumble(pad))
            SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(ms));
#endif
}

bool SdlBackend::PrefersReducedMotion() const {
#ifdef __EMSCRIPTEN__
    return PagePrefersReducedMotion() != 0;
#else
    // The desktop says nothing the game can read cheaply: the player chooses in the settings.
    return false;
#endif
}

#ifdef __EMSCRIPTEN__
// The render scale for the page's scripts: the screen the game lays out on, the backing drawn, the
// step and how many steps were taken. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* reefbite_page_render_scale() {
    static std::string answer;
    SdlBackend* b = gPageBackend;
    if (!b) return "null";
    const PixelSize backing = b->backingPixels();
    const RenderScale& r = b->renderScale();
    char text[320];
    std::snprintf(text, sizeof text,
                  "{\"scaled\":%s,\"screen\":[%d,%d],\"backing\":[%d,%d],\"step\":%d,\"factor\":%.2f,"
                  "\"pinned\":%s,\"changes\":%d}",
                  b->scaled() ? "true" : "false", Screen::Current().width, Screen::Current().height,
                  backing.width, backing.height, r.step(), static_cast<double>(r.factor()),
                  r.pinned() ? "true" : "false", r.changes());
    answer = text;
    return answer.c_str();
}

// Holds the render scale at `step` (0 to 3), or lets it adapt again (-1); the backing follows at once.
extern "C" EMSCRIPTEN_KEEPALIVE void reefbite_page_pin_render_step(int step) {
    SdlBackend* b = gPageBackend;
    if (!b || !b->scaled()) return;
    b->renderScale().Pin(step);
    b->ApplyBacking();
}
#endif

}  // namespace engine
