#pragma once
// The layout rectangle of a UI element, in canvas units with y up. Anchors are fractions of the
// parent's rectangle; the pivot is a fraction of this one. The element's position lives in the
// object's Transform as usual (local position = offset of this pivot from the parent's pivot), so
// DOLocalMove, DOScale and DORotate work on UI objects; anchoredPosition is the same position measured
// from the anchors, and both stay in step: whichever was written last wins at the next layout.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;

/// Which covered edges of the screen an element keeps out of (see RectTransform::safeArea).
enum class SafeArea {
    None,
    /// Out of the device's notch, rounded corners and gesture bar (Screen::Current().safeInsets).
    Device,
    /// Out of those and of the app's overlays, such as the banner ad (Screen::Current().overlayInsets).
    Clear,
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// Size minus the anchors' span (with equal anchors: the size).
    Vec2 sizeDelta{100, 100};
    /// Multiplies the colour and alpha of this element and everything under it (UI animations).
    Color tint = Color::White();
    /// Extra scale on top of the transform's (button press feedback).
    float feedbackScale = 1;
    /// When not None the element is laid out over its parent less whatever of the covered screen
    /// edges reaches into the parent, whatever its anchors and size say: a screen puts its buttons
    /// under such an element and its backdrop beside it, so a notch or a banner never hides a control.
    SafeArea safeArea = SafeArea::None;
    /// When set, the element shrinks (never grows) so that a box this size, centred on it, fits the
    /// parent's rectangle: a dialog made for the full screen stays whole in a shorter safe area.
    Vec2 fitInParent{0, 0};
    /// The shrink fitInParent applied at the last layout (1: none).
    float fitScale() const { return fitScale_; }

    Vec2 anchoredPosition() const { return anchored_; }
    void SetAnchoredPosition(Vec2 p);

    /// Anchors at one point with this size: the usual fixed-size element.
    void SetFixed(Vec2 anchor, Vec2 size, Vec2 anchoredPos = {}, Vec2 pivotAt = {0.5f, 0.5f});
    /// Fills the parent, inset by `inset` on every side.
    void Stretch(float inset = 0);

    /// This rectangle in its own space (origin at the pivot), as of the last layout.
    Rect rect() const { return rect_; }
    /// Own space to screen pixels (origin bottom left, y up), as of the last layout.
    const Affine2& localToScreen() const { return toScreen_; }
    bool ContainsScreenPoint(Vec2 screen) const;
    Vec2 ScreenToLocal(Vec2 screen) const { return toScreen_.Inverse().Apply(screen); }
    /// Bounding box of the rectangle on screen.
    Rect screenRect() const;
    /// The canvas this element is laid out by (nearest in the parents), or nullptr.
    Canvas* canvas() const;

    /// Lays this element out in its parent's rectangle (parent pivot space). Canvases call it.
    void Layout(const Rect& parentRect, const Affine2& parentToScreen);

    /// The screen rectangle (pixels, origin bottom left) that `area` leaves uncovered on a screen of
    /// this size.
    static Rect UncoveredScreen(SafeArea area, Vec2 screenSize);

private:
    friend class Canvas;
    void FitSafeArea(const Rect& parentRect, const Affine2& parentToScreen);
    /// The screen size of the canvas being laid out.
    static inline Vec2 layoutScreen_{540, 960};
    Vec2 anchored_{};
    bool anchoredWritten_ = false;
    Vec2 lastLocal_{};
    float fitScale_ = 1;
    Rect rect_{};
    Affine2 toScreen_{};
};

}  // namespace engine::ui
