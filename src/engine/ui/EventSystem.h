#pragma once
// Touches on the UI. RaycastAll lists the UI elements under a screen point, topmost first; the event
// system component turns the first touch into presses: a touch that begins on a button presses it and
// a release still on it clicks it; a touch that begins on an interactable slider drags it.
//
// Install(engine) once at start-up: it adds the event system to the scene, sets Engine::uiTakesTouch,
// so a touch that begins on any UI element never reaches the world's taps, lays the canvases out each
// frame before LateUpdate (Engine::onLayout), and adds them to the frame's render pass
// (Canvas::InstallOverlay).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Button;
class Canvas;
class Graphic;
class Slider;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem : public Component {
public:
    /// UI elements under `screen` (pixels, origin bottom left), topmost first. Only shown graphics that
    /// are raycast targets and not under a group that lets raycasts through.
    static std::vector<RaycastResult> RaycastAll(Vec2 screen);
    static bool IsPointerOverUI(Vec2 screen) { return !RaycastAll(screen).empty(); }

    /// Adds the event system to the engine's scene (once), hooks Engine::uiTakesTouch and the UI overlay.
    static EventSystem* Install(Engine& engine);

    Button* pressedButton() const { return pressed_.get(); }
    void Update() override;

private:
    Ref<Button> pressed_;
    Ref<Slider> dragging_;
};

}  // namespace engine::ui
