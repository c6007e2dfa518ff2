/*
 * Reuses one finished text mesh until something it was built from differs, then lays the text out
 * again and records the new inputs as the key for the next call.
 */
#include "engine/render/TextCache.h"

#include "engine/render/GlyphAtlas.h"
#include "engine/render/IconSheet.h"

namespace engine {

const TextMesh& TextCache::Get(const std::string& text, const TextStyle& style, Rect box,
                               float pixelsPerUnit) {
    TextStyle scaled = style;
    scaled.fontSize *= textScale;
    // Compared in quantised form, the scale Build itself lays out at, so small zoom changes within
    // one step keep the cached mesh.
    const float ppu = TextLayout::QuantizePixelsPerUnit(pixelsPerUnit);
    const uint32_t generation = GlyphAtlas::Instance().generation();
    const uint32_t icons = IconSheet::version();
    const bool same = valid_ && ppu == ppu_ && generation == atlasGeneration_ && icons == iconVersion_ &&
                      box.center == box_.center && box.size == box_.size && text == text_ && scaled == style_;
    if (same) return mesh_;
    mesh_ = TextLayout::Build(text, scaled, box, ppu);
    text_ = text;
    style_ = scaled;
    box_ = box;
    ppu_ = ppu;
    // Building may have opened a new atlas page.
    atlasGeneration_ = GlyphAtlas::Instance().generation();
    iconVersion_ = icons;
    valid_ = true;
    return mesh_;
}

}  // namespace engine
