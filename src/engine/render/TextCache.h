#pragma once
// Keeps the last layout of one label and rebuilds it only when its text, style, box, pixel scale, the
// glyph atlas or the icon sheets changed, so a label that does not change costs nothing per frame.
#include <string>

#include "engine/render/TextLayout.h"

namespace engine {

class TextCache {
public:
    /// Every text, on the UI and in the world, is laid out this many times its style's size (the
    /// player's choice of text size; 1 by default). Labels that shrink to fit their box still fit it.
    static inline float textScale = 1;

    const TextMesh& Get(const std::string& text, const TextStyle& style, Rect box, float pixelsPerUnit);
    void Invalidate() { valid_ = false; }

private:
    bool valid_ = false;
    std::string text_;
    TextStyle style_;  // as laid out, textScale applied
    Rect box_{};
    float ppu_ = 0;
    uint32_t atlasGeneration_ = 0;
    uint32_t iconVersion_ = 0;
    TextMesh mesh_;
};

}  // namespace engine
