#pragma once
// The root of a UI tree. It is laid out for a reference size of 1080x1920 units and scaled to the
// screen: matchWidthOrHeight 0 scales by width, 1 by height, in between blends them (in log space).
// The canvas draws into the frame's DrawList as screen-space items on layer SortingLayers::UI +
// sortingOrder, children after (above) their parents, siblings in order.
//
// A button whose own interactable flag is off is drawn greyed out, its icons and labels with it, so a
// control that will not answer looks so (Button::disabledDim 1 keeps a button's colours).
//
// Each frame the app calls Canvas::DrawAll(list, Screen::Current().width, Screen::Current().height) after the
// world pass.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;
class RectTransform;

/// One drawn element of the last layout, in drawing order.
struct CanvasEntry {
    Graphic* graphic = nullptr;
    /// The element's own space (origin at its pivot) to screen pixels (origin bottom left).
    Affine2 toScreen;
    Rect rect;
    Color inherited = Color::White();
    bool raycastable = true;  // no group above blocks raycasts
    float pixelsPerUnit = 1;
    /// Inside a button that is switched off: drawn greyed out, with its icon and label.
    bool greyed = false;
};

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    /// Screen pixels per canvas unit for this screen.
    static float ScaleFactorFor(Vec2 reference, Vec2 screen, float match);
    /// The match that keeps the whole reference size on a screen (or canvas rectangle) of this size:
    /// 1 (by height) when it is wider than the reference, else 0 (by width). A portrait layout on a
    /// tall phone grows taller; on a wide window it shows whole, smaller.
    static float MatchForRect(Vec2 rectSize, Vec2 reference);

    /// As of the last layout.
    float scaleFactor() const { return scale_; }
    /// The canvas size in canvas units (screen size / scale factor).
    Vec2 size() const { return size_; }

    /// Lays the whole tree out for a screen of this size (pixels).
    void Layout(int screenW, int screenH);
    /// Lays out every canvas that is shown (each frame, before LateUpdate; and before a picture).
    static void LayoutAll(int screenW, int screenH);
    /// Adds every visible graphic; lays out first.
    void Draw(DrawList& list, int screenW, int screenH);
    /// The last layout's drawn elements in drawing order.
    const std::vector<CanvasEntry>& entries() const { return entries_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Active top-level canvases (not inside another canvas), lowest sorting order first.
    static std::vector<Canvas*> Roots();
    /// Draws every active canvas. Call once per frame after the world has been drawn.
    static void DrawAll(DrawList& list, int screenW, int screenH);
    /// Adds DrawAll (at Screen's size) to the frame's render pass as an overlay, once.
    static void InstallOverlay();

private:
    void Visit(GameObject& go, const Rect& parentRect, const Affine2& parentToScreen, Color inherited,
               bool raycastable, float ppu, bool greyed);

    float scale_ = 1;
    Vec2 size_{1080, 1920};
    std::vector<CanvasEntry> entries_;
};

}  // namespace engine::ui
