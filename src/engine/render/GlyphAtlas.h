#pragma once
// Every glyph bitmap the text system draws, packed into one engine texture (TextureStore). The pixels
// are white with the coverage in alpha, so a vertex colour tints them. Glyphs are added on first use;
// when the page is full it is emptied and `generation` rises, which makes every cached label lay
// itself out again.
#include <cstdint>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"

namespace engine {

struct AtlasGlyph {
    /// Texture coordinates of the bitmap (0..1).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    /// Bitmap size and placement in pixels, as GlyphBitmap (an outline widens both).
    int width = 0, height = 0;
    int left = 0, top = 0;
    bool empty() const { return width == 0 || height == 0; }
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;

    /// The process-wide atlas.
    static GlyphAtlas& Instance();

    /// The glyph at this pixel size; with outline > 0 its silhouette grown by that many pixels.
    /// nullptr when the font lacks the glyph.
    const AtlasGlyph* Get(const Font& font, uint32_t codepoint, int pixelSize, int outline = 0);
    /// The texture; created on first use.
    TextureId texture();
    uint32_t generation() const { return generation_; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    /// Empties the page (also done automatically when it is full).
    void Clear();

private:
    bool Place(int w, int h, int& x, int& y);

    TextureId texture_ = 0;
    uint32_t generation_ = 0;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::unordered_map<uint64_t, bool> missing_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    /// The last plain glyph rasterised, kept for its outline, which text asks for next.
    uint64_t plainKey_ = ~uint64_t{0};
    GlyphBitmap plain_;
};

}  // namespace engine
