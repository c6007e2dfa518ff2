/*
 * Get turns a font, codepoint, size and outline into a cached rectangle of one shared texture. On
 * a miss it rasterises the glyph, grows it for an outline, finds room with Place and uploads the
 * pixels. Whenever the page is emptied or recreated, the glyph tables, the shelf position and the
 * generation change together, because texture coordinates handed out earlier no longer match the
 * page.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextureStore.h"

namespace engine {

namespace {
// Free pixels kept to the right of and below each glyph, so that neighbours do not touch.
constexpr int kPad = 1;

// Packs the font id into bits 56 to 63, the outline into 48 to 55, the size into 32 to 47 and the
// codepoint into the low 32.
uint64_t Key(const Font& font, uint32_t codepoint, int pixelSize, int outline) {
    return (static_cast<uint64_t>(font.id() & 0xff) << 56) | (static_cast<uint64_t>(outline & 0xff) << 48) |
           (static_cast<uint64_t>(pixelSize & 0xffff) << 32) | codepoint;
}

// The silhouette grown by `radius` pixels, with a soft edge.
GlyphBitmap Dilate(const GlyphBitmap& g, int radius) {
    // Each output pixel takes the strongest weighted source pixel within reach. The box grows on
    // all sides: at radius 2 a width of 10 becomes 14, and left and top shift outwards by 2.
    GlyphBitmap o;
    o.width = g.width + 2 * radius;
    o.height = g.height + 2 * radius;
    o.left = g.left - radius;
    o.top = g.top + radius;
    o.coverage.assign(static_cast<size_t>(o.width) * static_cast<size_t>(o.height), 0);
    struct Tap {
        int dx, dy;
        float w;
    };
    std::vector<Tap> taps;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            // At radius 1 the centre weighs 1, a direct neighbour 0.5 and a diagonal one about
            // 0.09, which gives the soft edge.
            const float w = std::clamp(
                static_cast<float>(radius) + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f,
                1.0f);
            if (w > 0) taps.push_back({dx, dy, w});
        }
    for (int y = 0; y < o.height; ++y)
        for (int x = 0; x < o.width; ++x) {
            float best = 0;
            for (const Tap& t : taps) {
                // Subtracting the radius maps output coordinates back to the source, whose pixel 0
                // sits at output pixel `radius`.
                const int sx = x - radius + t.dx, sy = y - radius + t.dy;
                if (sx < 0 || sy < 0 || sx >= g.width || sy >= g.height) continue;
                const float c =
                    static_cast<float>(g.coverage[static_cast<size_t>(sy) * static_cast<size_t>(g.width) +
                                                  static_cast<size_t>(sx)]) *
                    t.w;
                best = std::max(best, c);
                if (best >= 255.0f) break;
            }
            o.coverage[static_cast<size_t>(y) * static_cast<size_t>(o.width) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(std::min(255.0f, best));
        }
    return o;
}
}  // namespace

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

TextureId GlyphAtlas::texture() {
    // Also covers a texture the store no longer has: the new page starts blank, so every old entry
    // must go.
    if (texture_ == 0 || TextureStore::Get(texture_) == nullptr) {
        texture_ = TextureStore::Create(kSize, kSize);
        glyphs_.clear();
        missing_.clear();
        shelfX_ = shelfY_ = shelfH_ = 0;
        ++generation_;
    }
    return texture_;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    missing_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    ++generation_;
    if (texture_ != 0 && TextureStore::Get(texture_) != nullptr) {
        // Wipes the old pixels, so that leftovers do not show in the gaps between new glyphs.
        std::vector<uint32_t> zero(static_cast<size_t>(kSize) * kSize, 0u);
        TextureStore::Update(texture_, 0, 0, kSize, kSize, zero.data());
    }
}

// Fills shelves from left to right, each as tall as its tallest glyph. A 30 by 40 glyph at the
// origin moves the next x to 31 and makes the shelf 41 high. There is no reuse of single slots;
// space comes back only when the whole page is emptied.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + kPad > kSize || h + kPad > kSize) return false;
    if (shelfX_ + w + kPad > kSize) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + kPad > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h + kPad);
    return true;
}

const AtlasGlyph* GlyphAtlas::Get(const Font& font, uint32_t codepoint, int pixelSize, int outline) {
    // Must run before the lookup, since it may drop entries that belong to a lost texture.
    texture();
    const uint64_t key = Key(font, codepoint, pixelSize, outline);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (missing_.count(key)) return nullptr;

    GlyphBitmap bmp;
    if (!font.Rasterize(codepoint, pixelSize, bmp)) {
        // Remembering the failure avoids rasterising a missing glyph again on each request.
        missing_[key] = true;
        return nullptr;
    }
    if (outline > 0 && bmp.width > 0) bmp = Dilate(bmp, outline);

    AtlasGlyph g;
    g.width = bmp.width;
    g.height = bmp.height;
    g.left = bmp.left;
    g.top = bmp.top;
    // A blank glyph takes no room on the page but is still cached, so it returns an entry rather
    // than nullptr.
    if (!g.empty()) {
        int x = 0, y = 0;
        if (!Place(g.width, g.height, x, y)) {
            // Full: start a new page. Labels see the new generation and lay themselves out again.
            Clear();
            // On an empty page this fails only for a glyph too big for the page. The failure is
            // recorded after Clear, which would have erased it.
            if (!Place(g.width, g.height, x, y)) {
                missing_[key] = true;
                return nullptr;
            }
        }
        std::vector<uint32_t> px(bmp.coverage.size());
        for (size_t i = 0; i < px.size(); ++i)
            px[i] = (static_cast<uint32_t>(bmp.coverage[i]) << 24) | 0x00ffffffu;
        TextureStore::Update(texture_, x, y, g.width, g.height, px.data());
        const float inv = 1.0f / static_cast<float>(kSize);
        g.u0 = static_cast<float>(x) * inv;
        g.v0 = static_cast<float>(y) * inv;
        g.u1 = static_cast<float>(x + g.width) * inv;
        g.v1 = static_cast<float>(y + g.height) * inv;
    }
    // Map growth does not move the entry, so the pointer holds until the page is next emptied.
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
