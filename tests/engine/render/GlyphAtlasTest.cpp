#include "engine/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/platform/Engine.h"
#include "engine/render/Font.h"
#include "engine/render/TextureStore.h"

using namespace engine;

namespace {

// A glyph's coverage as the atlas holds it, row by row from the top.
std::vector<uint8_t> Coverage(GlyphAtlas& atlas, const AtlasGlyph& g) {
    const TextureImage* img = TextureStore::Get(atlas.texture());
    const int x0 = static_cast<int>(g.u0 * static_cast<float>(img->width) + 0.5f);
    const int y0 = static_cast<int>(g.v0 * static_cast<float>(img->height) + 0.5f);
    std::vector<uint8_t> out;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            out.push_back(static_cast<uint8_t>(
                img->pixels[static_cast<size_t>(y0 + y) * static_cast<size_t>(img->width) +
                            static_cast<size_t>(x0 + x)] >>
                24));
    return out;
}

// An outline is the glyph grown by its radius: full wherever the glyph is full, clear beyond the
// radius (and its soft pixel) from any ink, and the same pixels whether or not the plain glyph was
// just made.
TEST(GlyphAtlas, AnOutlineIsTheGlyphGrownByItsRadius) {
    Engine engine;
    const Font* font = Font::Default();
    if (!font) GTEST_SKIP() << "the game's font is not in the assets";
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    for (const int radius : {1, 3, 8}) {
        SCOPED_TRACE("radius " + std::to_string(radius));
        atlas.Clear();
        const AtlasGlyph plain = *atlas.Get(*font, 'R', 90);
        const AtlasGlyph outline = *atlas.Get(*font, 'R', 90, radius);
        ASSERT_EQ(outline.width, plain.width + 2 * radius);
        ASSERT_EQ(outline.height, plain.height + 2 * radius);
        EXPECT_EQ(outline.left, plain.left - radius);
        const std::vector<uint8_t> p = Coverage(atlas, plain), o = Coverage(atlas, outline);
        auto ink = [&](int x, int y) {  // the plain glyph's coverage at outline pixel (x, y)
            x -= radius, y -= radius;
            return x < 0 || y < 0 || x >= plain.width || y >= plain.height
                       ? 0
                       : p[static_cast<size_t>(y * plain.width + x)];
        };
        int full = 0, wrong = 0;
        for (int y = 0; y < outline.height; ++y)
            for (int x = 0; x < outline.width; ++x) {
                const uint8_t here = o[static_cast<size_t>(y * outline.width + x)];
                if (ink(x, y) == 255) {
                    ++full;
                    wrong += here != 255;
                }
                int near = 0;  // the most ink within the radius and a pixel
                for (int dy = -radius - 1; dy <= radius + 1; ++dy)
                    for (int dx = -radius - 1; dx <= radius + 1; ++dx)
                        if (dx * dx + dy * dy <= (radius + 1) * (radius + 1))
                            near = std::max(near, static_cast<int>(ink(x + dx, y + dy)));
                wrong += near == 0 && here != 0;
                wrong += here > near;
            }
        EXPECT_GT(full, 100);
        EXPECT_EQ(wrong, 0);

        // Made alone, after another glyph, the outline has the same pixels.
        atlas.Clear();
        atlas.Get(*font, 'x', 40);
        const AtlasGlyph alone = *atlas.Get(*font, 'R', 90, radius);
        EXPECT_EQ(Coverage(atlas, alone), o);
    }
    atlas.Clear();
}

}  // namespace
