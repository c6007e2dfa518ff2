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

// The silhouette grown by `radius` pixels, with a soft edge: each pixel takes the most coverage of
// the glyph's pixels within the radius, those near its rim weighed down. Along a row of the disc the
// taps of full weight are a run from -reach to +reach, so their most is the running most of the
// source row over that run (kept for every reach); only the few rim taps are weighed one by one.
GlyphBitmap Dilate(const GlyphBitmap& g, int radius) {
    GlyphBitmap o;
    o.width = g.width + 2 * radius;
    o.height = g.height + 2 * radius;
    o.left = g.left - radius;
    o.top = g.top + radius;
    o.coverage.assign(static_cast<size_t>(o.width) * static_cast<size_t>(o.height), 0);
    struct Rim {
        int dx;
        float w;
    };
    struct DiscRow {
        int reach = -1;  // taps of weight 1 at |dx| <= reach (none when -1)
        std::vector<Rim> rim;
    };
    std::vector<DiscRow> disc(static_cast<size_t>(2 * radius + 1));
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const float w = std::clamp(
                static_cast<float>(radius) + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f,
                1.0f);
            DiscRow& row = disc[static_cast<size_t>(dy + radius)];
            if (w >= 1.0f)
                row.reach = std::max(row.reach, std::abs(dx));
            else if (w > 0)
                row.rim.push_back({dx, w});
        }
    // The glyph with `2 * radius` clear pixels around it: out pixel (x, y) reads padded pixel
    // (x + radius + dx, y + radius + dy), always inside.
    const int pad = 2 * radius, pw = g.width + 2 * pad, ph = g.height + 2 * pad;
    const size_t plane = static_cast<size_t>(pw) * static_cast<size_t>(ph);
    // most[a][i]: the most coverage of the padded pixels within `a` of pixel i along its row.
    std::vector<uint8_t> most(plane * static_cast<size_t>(radius + 1), 0);
    for (int y = 0; y < g.height; ++y)
        std::copy_n(
            g.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(g.width), g.width,
            most.data() + static_cast<size_t>(y + pad) * static_cast<size_t>(pw) + static_cast<size_t>(pad));
    for (int a = 1; a <= radius; ++a) {
        const uint8_t* p = most.data();  // reach 0: the pixels themselves
        const uint8_t* prev = most.data() + plane * static_cast<size_t>(a - 1);
        uint8_t* cur = most.data() + plane * static_cast<size_t>(a);
        for (int y = 0; y < ph; ++y) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(pw);
            for (int x = a; x < pw - a; ++x)
                cur[at + static_cast<size_t>(x)] =
                    std::max({prev[at + static_cast<size_t>(x)], p[at + static_cast<size_t>(x - a)],
                              p[at + static_cast<size_t>(x + a)]});
        }
    }
    // Nothing within the square around a pixel: it stays clear. (The rows nearest the centre go
    // first: the widest runs, where a pixel inside the glyph finds full coverage and stops.)
    const uint8_t* square = most.data() + plane * static_cast<size_t>(radius);
    std::vector<uint8_t> clear(static_cast<size_t>(pw) * static_cast<size_t>(o.height), 0);
    for (int y = 0; y < o.height; ++y)
        for (int x = radius; x < radius + o.width; ++x) {
            uint8_t m = 0;
            for (int dy = 0; dy <= 2 * radius; ++dy)
                m = std::max(
                    m,
                    square[static_cast<size_t>(y + dy) * static_cast<size_t>(pw) + static_cast<size_t>(x)]);
            clear[static_cast<size_t>(y) * static_cast<size_t>(pw) + static_cast<size_t>(x)] = m == 0;
        }
    std::vector<int> rows;
    for (int d = 0; d <= radius; ++d) {
        rows.push_back(d);
        if (d > 0) rows.push_back(-d);
    }
    for (int y = 0; y < o.height; ++y)
        for (int x = 0; x < o.width; ++x) {
            if (clear[static_cast<size_t>(y) * static_cast<size_t>(pw) + static_cast<size_t>(x + radius)])
                continue;
            float best = 0;
            for (int dy : rows) {
                if (best >= 255.0f) break;
                const DiscRow& row = disc[static_cast<size_t>(dy + radius)];
                const size_t at = static_cast<size_t>(y + radius + dy) * static_cast<size_t>(pw) +
                                  static_cast<size_t>(x + radius);
                if (row.reach >= 0)
                    best =
                        std::max(best, static_cast<float>(most[plane * static_cast<size_t>(row.reach) + at]));
                for (const Rim& t : row.rim)
                    best = std::max(best, static_cast<float>(most[at + static_cast<size_t>(t.dx)]) * t.w);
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
    plainKey_ = ~uint64_t{0};
    ++generation_;
    if (texture_ != 0 && TextureStore::Get(texture_) != nullptr) {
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
    texture();
    const uint64_t key = Key(font, codepoint, pixelSize, outline);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (missing_.count(key)) return nullptr;

    GlyphBitmap bmp;
    const uint64_t plainKey = Key(font, codepoint, pixelSize, 0);
    if (outline > 0 && plainKey == plainKey_) {
        bmp = plain_;  // the silhouette the plain glyph was just rasterised with
    } else if (!font.Rasterize(codepoint, pixelSize, bmp)) {
        missing_[key] = true;
        return nullptr;
    } else if (outline == 0) {
        plainKey_ = plainKey;
        plain_ = bmp;
    }
    if (outline > 0 && bmp.width > 0) bmp = Dilate(bmp, outline);

    AtlasGlyph g;
    g.width = bmp.width;
    g.height = bmp.height;
    g.left = bmp.left;
    g.top = bmp.top;
    if (!g.empty()) {
        int x = 0, y = 0;
        if (!Place(g.width, g.height, x, y)) {
            // Full: start a new page. Labels see the new generation and lay themselves out again.
            Clear();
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
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
