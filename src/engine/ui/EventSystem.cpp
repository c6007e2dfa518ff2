/*
 * Finds what lies under a touch and turns the first touch into button clicks and slider drags.
 * Update remembers the pressed button or dragged slider between frames, and on each step runs
 * RaycastAll again to see whether the finger is still over the button. RaycastAll works from the
 * entries that Canvas::Layout builds. Install connects the hit test, the layout and the drawing to
 * the engine.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<RaycastResult> out;
    auto canvases = Canvas::Roots();
    // Both loops run backwards through drawing order, so what was drawn last, and lies on top,
    // comes first in the result.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        // Laid out afresh so the test sees current positions. This rebuilds the canvas's entries,
        // so the reference below has to be taken afterwards.
        canvas->Layout(Screen::Current().width, Screen::Current().height);
        const auto& entries = canvas->entries();
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            if (!e->raycastable || !e->graphic->raycastTarget || !e->graphic->isActiveAndEnabled()) continue;
            const Affine2& m = e->toScreen;
            // An element scaled to nothing has a matrix with no inverse, so it cannot be hit.
            if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) continue;
            if (!e->rect.Contains(m.Inverse().Apply(screen))) continue;
            out.push_back({e->graphic->gameObject(), e->graphic, canvas});
        }
    }
    return out;
}

EventSystem* EventSystem::Install(Engine& engine) {
    engine.uiTakesTouch = [](Vec2 screen) { return EventSystem::IsPointerOverUI(screen); };
    engine.onLayout = [] { Canvas::LayoutAll(Screen::Current().width, Screen::Current().height); };
    Canvas::InstallOverlay();
    // The search comes before the creation so that repeated calls do not add a second event system
    // to the scene.
    if (auto* existing = engine.scene().FindObjectOfType<EventSystem>(true)) return existing;
    GameObject* g = engine.scene().CreateObject("EventSystem");
    return g->AddComponent<EventSystem>();
}

void EventSystem::Update() {
    // Also cleans up when a touch disappears without an Ended or Canceled phase having been
    // handled here.
    if (Input::touchCount() == 0) {
        if (Button* b = pressed_.get()) b->SetPressed(false);
        pressed_.reset();
        dragging_.reset();
        return;
    }
    const Touch touch = Input::GetTouch(0);
    // Only the topmost hit counts. A label on a button leads to that button through its parents,
    // while a panel covering the button gives nullptr or a button of its own.
    auto topButton = [&](Vec2 p) -> Button* {
        const auto hits = RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject->GetComponentInParent<Button>();
    };
    switch (touch.phase) {
        case TouchPhase::Began: {
            if (Button* b = pressed_.get()) b->SetPressed(false);
            pressed_.reset();
            dragging_.reset();
            const auto hits = RaycastAll(touch.position);
            if (hits.empty()) break;
            GameObject* top = hits.front().gameObject;
            // A button that can only refuse is accepted too, so that Click can run its refused
            // listeners on release. If the button takes no press at all, a slider among the
            // parents gets its chance.
            if (Button* b = top->GetComponentInParent<Button>();
                b && (b->IsInteractable() || b->CanRefuse())) {
                b->SetPressed(true);
                pressed_ = b->ref<Button>();
            } else if (Slider* s = top->GetComponentInParent<Slider>();
                       s && s->interactable && s->isActiveAndEnabled() && CanvasGroup::InteractableAt(*s)) {
                dragging_ = s->ref<Slider>();
                s->DragTo(touch.position);
            }
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Sliding off only lifts the pressed look; pressed_ is kept, so sliding back presses
            // the button again. A slider keeps following the finger even outside its own area.
            if (Button* b = pressed_.get()) b->SetPressed(topButton(touch.position) == b);
            if (Slider* s = dragging_.get()) s->DragTo(touch.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            Button* b = pressed_.get();
            // Cleared before Click, so listeners run with no press outstanding.
            pressed_.reset();
            dragging_.reset();
            if (!b) break;
            b->SetPressed(false);
            // A canceled touch never clicks, and neither does a release over something else.
            if (touch.phase == TouchPhase::Ended && topButton(touch.position) == b) b->Click();
            break;
        }
    }
}

}  // namespace engine::ui
