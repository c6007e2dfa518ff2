#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchored_ = p;
    anchoredWritten_ = true;
}

void RectTransform::SetFixed(Vec2 anchor, Vec2 size, Vec2 anchoredPos, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    pivot = pivotAt;
    SetAnchoredPosition(anchoredPos);
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-2 * inset, -2 * inset};
    SetAnchoredPosition({0, 0});
}

void RectTransform::Layout(const Rect& parentRect, const Affine2& parentToScreen) {
    const Vec2 pMin = parentRect.Min();
    const Vec2 aMin{pMin.x + parentRect.size.x * anchorMin.x, pMin.y + parentRect.size.y * anchorMin.y};
    const Vec2 aMax{pMin.x + parentRect.size.x * anchorMax.x, pMin.y + parentRect.size.y * anchorMax.y};
    const Vec2 span = aMax - aMin;
    const Vec2 size = span + sizeDelta;
    const Vec2 ref{aMin.x + span.x * pivot.x, aMin.y + span.y * pivot.y};

    Transform& tr = transform();
    const Vec3 local = tr.localPosition();
    if (anchoredWritten_) {
        anchoredWritten_ = false;
    } else if (local.xy() != lastLocal_) {
        // Someone moved the object itself (a local-move tween): that is the new anchored position.
        anchored_ = local.xy() - ref;
    }
    const Vec2 pos = ref + anchored_;
    tr.SetLocalPosition({pos.x, pos.y, local.z});
    lastLocal_ = pos;

    rect_ = Rect{{size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y)}, size};
    const Vec3 s = tr.localScale();
    toScreen_ =
        parentToScreen * Affine2::TRS(pos, tr.localRotation(), {s.x * feedbackScale, s.y * feedbackScale});
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const float det = toScreen_.a * toScreen_.d - toScreen_.b * toScreen_.c;
    if (std::fabs(det) < 1e-12f) return false;
    return rect_.Contains(ScreenToLocal(screen));
}

Rect RectTransform::screenRect() const {
    const Vec2 mn = rect_.Min(), mx = rect_.Max();
    const Vec2 c[4] = {toScreen_.Apply(mn), toScreen_.Apply({mx.x, mn.y}), toScreen_.Apply(mx),
                       toScreen_.Apply({mn.x, mx.y})};
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect{(lo + hi) * 0.5f, hi - lo};
}

Canvas* RectTransform::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

}  // namespace engine::ui
