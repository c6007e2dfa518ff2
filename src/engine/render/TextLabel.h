#pragma once
// A text in the world (the points over a fish): drawn on its sorting layer at its transform, in world
// units. `color` (from Renderer) is the text colour and its alpha fades the whole label.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"

namespace engine {

class TextLabel : public Renderer {
public:
    TextLabel();

    std::string text;
    TextStyle style;
    /// Layout box in local units; 0 on an axis: unbounded.
    Vec2 boxSize{0, 0};
    /// Above 0: one em is drawn this fraction of the main camera's view height, whatever the scale
    /// of the parents and the zoom (the label's own scale still applies), so labels over fish of
    /// every size read alike.
    float viewFraction = 0;

    void SetText(const std::string& t) { text = t; }
    /// The current layout (built if needed), in local units.
    const TextMesh& mesh();

    void Draw(DrawList& list) override;
    /// Known once the label has been drawn; off-screen labels are then skipped without a layout.
    bool GetWorldBounds(Rect& out) const override;
    /// The world rectangle the current text is drawn into, laid out now if needed (a mark drawn
    /// around the label follows it the frame the text changes). Empty text: a zero-size rectangle at
    /// the label's position.
    Rect MeasureWorldBounds();

private:
    float PixelsPerUnit() const;
    Affine2 DrawTransform() const;
    /// The factor from local units to world units the label is drawn at (its lossy scale, or the
    /// scale that gives viewFraction).
    float DrawScale() const;
    TextCache cache_;
    Rect localBounds_{};
    bool hasBounds_ = false;
    std::string boundsText_;
};

}  // namespace engine
