#include "ui/TutorSpotlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace reefbite {

using engine::Vec2;
namespace ui = engine::ui;

bool TutorSpotlight::IsShown() const {
    return panel && panel->activeInHierarchy();
}

ui::Button* TutorSpotlight::Target() const {
    engine::GameObject* g = target_.get();
    return g ? g->GetComponent<ui::Button>() : nullptr;
}

void TutorSpotlight::TakeParts(const SpotlightParts& s) {
    panel = s.panel;
    mask = s.mask;
    hand = s.hand;
    handClick = s.handClick;
    btnMask = s.btnMask;
    oriScale = s.hand->transform().localScale();
}

void TutorSpotlight::Aim(ui::Button* target, engine::Vec3 fill, float seconds, float moveSeconds) {
    target_ = target ? target->gameObject()->ref() : engine::Ref<engine::GameObject>{};
    fill_ = fill;
    seconds_ = seconds;
    moveSeconds_ = moveSeconds;
    aimedFor_ = 0;
    auto* maskRect = mask ? mask->GetComponent<ui::RectTransform>() : nullptr;
    // A first close-in starts on its control; a later one glides from where the last one stood.
    from_ = maskRect && moveSeconds > 0 ? maskRect->anchoredPosition() : Vec2{};
    if (mask) mask->transform().SetLocalScale({TutorHand::START_SCALE, TutorHand::START_SCALE, 1});
    // The control takes its tap at once: a player who knows where to tap is never held back.
    if (btnMask) btnMask->interactable = target != nullptr;
    Place(0);
}

void TutorSpotlight::LateUpdate() {
    if (!IsShown() || !target_) return;
    aimedFor_ += engine::Time::Current().deltaTime;
    Place(aimedFor_);
}

void TutorSpotlight::Place(float t) {
    ui::Button* target = Target();
    auto* area = panel ? panel->GetComponent<ui::RectTransform>() : nullptr;
    auto* rect = target ? target->GetComponent<ui::RectTransform>() : nullptr;
    if (!area || !rect) return;
    // Laid out now, so the control is where this frame shows it (a turned phone, a new banner).
    if (ui::Canvas* canvas = area->canvas())
        canvas->Layout(engine::Screen::Current().width, engine::Screen::Current().height);
    // The control's rectangle as laid out last, in the overlay's units from its middle.
    const engine::Affine2& toScreen = area->localToScreen();
    const float sx = std::hypot(toScreen.a, toScreen.b), sy = std::hypot(toScreen.c, toScreen.d);
    if (sx < 1e-6f || sy < 1e-6f) return;
    const engine::Rect onScreen = rect->screenRect();
    const Vec2 at = area->ScreenToLocal(onScreen.center);
    const Vec2 size{onScreen.size.x / sx, onScreen.size.y / sy};

    auto eased = [](float done, float over) {
        return over > 0 ? engine::Evaluate(engine::DEFAULT_EASE, std::clamp(done / over, 0.0f, 1.0f)) : 1.0f;
    };
    if (auto* maskRect = mask ? mask->GetComponent<ui::RectTransform>() : nullptr) {
        const float k = eased(t, seconds_);
        const Vec2 ring = TutorHand::RingScale(size, {fill_.x, fill_.y});
        const float start = TutorHand::START_SCALE;
        mask->transform().SetLocalScale({start + (ring.x - start) * k, start + (ring.y - start) * k, 1});
        const float m = moveSeconds_ > 0 ? eased(t, moveSeconds_) : 1.0f;
        maskRect->SetAnchoredPosition(from_ + (at - from_) * m);
    }
    if (auto* hole = btnMask ? btnMask->GetComponent<ui::RectTransform>() : nullptr) {
        hole->sizeDelta = size;
        hole->SetAnchoredPosition(at);
    }
    if (auto* handRect = hand ? hand->GetComponent<ui::RectTransform>() : nullptr)
        handRect->SetAnchoredPosition(at - TutorHand::FINGERTIP);
}

}  // namespace reefbite
