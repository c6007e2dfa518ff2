/*
 * Computes where a UI element lies inside its parent and keeps its Transform in step with its
 * anchored position. Layout does the work: it takes the parent's rectangle and matrix, settles
 * which of the two positions was changed, and stores the rectangle and screen matrix that the
 * queries at the end read. Parents must therefore be laid out before their children, and the
 * queries answer as of the last layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchored_ = p;
    // Tells the next Layout to take this value even if the Transform was moved as well.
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
    // The anchors already span the parent, so the size is only the difference: an inset of 20
    // gives -40, and a parent 1000 wide leaves 960.
    sizeDelta = {-2 * inset, -2 * inset};
    SetAnchoredPosition({0, 0});
}

Rect RectTransform::UncoveredScreen(SafeArea area, Vec2 screenSize) {
    ScreenInsets in;
    if (area != SafeArea::None) in = Screen::Current().safeInsets;
    if (area == SafeArea::Clear) {
        const ScreenInsets& o = Screen::Current().overlayInsets;
        in = {in.top + o.top, in.bottom + o.bottom, in.left + o.left, in.right + o.right};
    }
    // Negative, infinite and NaN insets count as none.
    auto clamp = [](float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; };
    const float l = clamp(in.left), r = clamp(in.right), b = clamp(in.bottom), t = clamp(in.top);
    // Insets that meet leave an empty strip in the middle rather than a negative rectangle.
    const float x0 = std::min(l, screenSize.x), x1 = std::max(x0, screenSize.x - r);
    // With height 960, bottom 40 and top 60 the strip runs from 40 to 900, which gives centre 470
    // and height 860.
    const float y0 = std::min(b, screenSize.y), y1 = std::max(y0, screenSize.y - t);
    return Rect{{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {x1 - x0, y1 - y0}};
}

void RectTransform::FitSafeArea(const Rect& parentRect, const Affine2& parentToScreen) {
    const Rect safe = UncoveredScreen(safeArea, layoutScreen_);
    const Vec2 p0 = parentToScreen.Apply(parentRect.Min()), p1 = parentToScreen.Apply(parentRect.Max());
    // A mirrored parent swaps its corners, so the lower and upper bounds are sorted out again
    // here.
    const Vec2 lo{std::min(p0.x, p1.x), std::min(p0.y, p1.y)}, hi{std::max(p0.x, p1.x), std::max(p0.y, p1.y)};
    // Pixels to the parent's units (UI trees are not rotated; a mirrored parent keeps its scale).
    const float sx = std::hypot(parentToScreen.a, parentToScreen.b);
    const float sy = std::hypot(parentToScreen.c, parentToScreen.d);
    // A parent scaled to nothing has no usable units, so the anchors and size stay as they were.
    if (sx < 1e-6f || sy < 1e-6f) return;
    // Only the part of the parent that reaches into a covered edge counts, so an element whose
    // parent already keeps clear gets no second inset. At scale 0.5, a parent reaching 60 pixels
    // into the top gives t = 120 units.
    const float l = std::max(0.0f, safe.Min().x - lo.x) / sx, r = std::max(0.0f, hi.x - safe.Max().x) / sx;
    const float b = std::max(0.0f, safe.Min().y - lo.y) / sy, t = std::max(0.0f, hi.y - safe.Max().y) / sy;
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(l + r), -(b + t)};
    // Moves the centre by half the difference of the insets: t = 120 with b = 0 shifts it 60 units
    // down, which leaves the bottom edge in place.
    SetAnchoredPosition({(l - r) * 0.5f, (b - t) * 0.5f});
}

void RectTransform::Layout(const Rect& parentRect, const Affine2& parentToScreen) {
    // Has to come first, because it rewrites the anchors, pivot and size used below.
    if (safeArea != SafeArea::None) FitSafeArea(parentRect, parentToScreen);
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

    // The centre is measured from the pivot: size 100x40 with pivot (0, 0) puts it at (50, 20).
    rect_ = Rect{{size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y)}, size};
    fitScale_ = 1;
    // Both sides must be above zero, which also guards the divisions. A 1080x1920 box in a
    // 1080x1536 parent gives min(1, 0.8) = 0.8.
    if (fitInParent.x > 0 && fitInParent.y > 0)
        fitScale_ = std::clamp(std::min(parentRect.size.x / fitInParent.x, parentRect.size.y / fitInParent.y),
                               0.0f, 1.0f);
    const Vec3 s = tr.localScale();
    // These factors go into the matrix only and are not written to the Transform, so a scale
    // animation there is undisturbed. Children get them through the matrix.
    const float k = feedbackScale * fitScale_;
    toScreen_ = parentToScreen * Affine2::TRS(pos, tr.localRotation(), {s.x * k, s.y * k});
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const float det = toScreen_.a * toScreen_.d - toScreen_.b * toScreen_.c;
    if (std::fabs(det) < 1e-12f) return false;
    return rect_.Contains(ScreenToLocal(screen));
}

Rect RectTransform::screenRect() const {
    const Vec2 mn = rect_.Min(), mx = rect_.Max();
    // All four corners are needed, since under rotation the extremes may lie at any of them.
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
