#pragma once
// UI text: the engine's text layout inside the element's rectangle, with inline "<sprite=N>" icons.
// `color` is the text colour. The layout is cached: a text whose string, style and rectangle stay the
// same is not laid out again.
#include <string>

#include "engine/render/TextCache.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    TextStyle style;

    void SetText(const std::string& t) { text = t; }
    void SetAlpha(float a) { color.a = a; }
    /// The layout for the current rectangle, in own space.
    const TextMesh& mesh(float pixelsPerUnit = 1);

    void Populate(DrawList& list, const UIDrawContext& ctx) override;

private:
    TextCache cache_;
};

}  // namespace engine::ui
