#pragma once
// The base of every drawn UI element (Image, Text): a colour, whether it catches touches, and the hook
// the canvas calls to add its meshes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine::ui {

class RectTransform;

/// What the canvas hands a graphic when it draws.
struct UIDrawContext {
    int layer = 0;
    int order = 0;
    /// Own space (origin at the pivot, y up, canvas units) to draw-list pixels (top-left origin).
    Affine2 toDraw;
    /// The element's rectangle in own space.
    Rect rect;
    /// Group alphas and animation tints from the parents, times nothing of the graphic's own.
    Color inherited = Color::White();
    /// Screen pixels per canvas unit (canvas scale times the element's own scale).
    float pixelsPerUnit = 1;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Whether the UI hit test sees this element.
    bool raycastTarget = true;
    /// Set by a button on the same object: dims it while not interactable.
    Color stateTint = Color::White();

    RectTransform* rectTransform() const;
    /// Colour times the inherited tint.
    static Color Combine(Color own, Color inherited) {
        return {own.r * inherited.r, own.g * inherited.g, own.b * inherited.b, own.a * inherited.a};
    }
    virtual void Populate(DrawList& list, const UIDrawContext& ctx) = 0;
};

}  // namespace engine::ui
