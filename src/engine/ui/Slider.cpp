/*
 * Keeps a value inside a range and mirrors it onto the fill and handle rectangles by moving their
 * anchors. A drag turns a screen point into a fraction of the slider's own rectangle and goes
 * through SetValue, which clamps, applies and only then tells the listeners.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Slider::Awake() {
    Apply();
}

float Slider::normalizedValue() const {
    // An empty or reversed range counts as 0, which avoids dividing by zero.
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = maxValue > minValue ? Mathf::Clamp(v, minValue, maxValue) : minValue;
    Apply();
}

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    if (value_ == before) return;
    // Iterates over a copy, so a listener may add or clear listeners while the loop runs.
    const auto listeners = listeners_;
    for (const auto& fn : listeners)
        if (fn) fn(value_);
}

void Slider::Apply() {
    const float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        fillRect->anchorMax = vertical ? Vec2{1, t} : Vec2{t, 1};
        fillRect->sizeDelta = {0, 0};
        fillRect->pivot = {0, 0};
        fillRect->SetAnchoredPosition({0, 0});
    }
    if (handleRect) {
        handleRect->anchorMin = vertical ? Vec2{0, t} : Vec2{t, 0};
        handleRect->anchorMax = vertical ? Vec2{1, t} : Vec2{t, 1};
        handleRect->SetAnchoredPosition({0, 0});
    }
}

void Slider::DragTo(Vec2 screen) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Vec2 local = rt->ScreenToLocal(screen);
    const Rect r = rt->rect();
    const float t = vertical ? Mathf::InverseLerp(r.Min().y, r.Max().y, local.y)
                             : Mathf::InverseLerp(r.Min().x, r.Max().x, local.x);
    SetValue(minValue + t * (maxValue - minValue));
}

}  // namespace engine::ui
