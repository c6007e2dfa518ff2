#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Font::Default()) GTEST_SKIP() << "the game's font is not in the assets";
        Screen::Current().width = 540;
        Screen::Current().height = 960;
    }
    Engine engine;
};

TEST_F(TextCacheTest, SameTextIsNotLaidOutAgain) {
    TextCache cache;
    TextStyle style;
    const Rect box{{0, 0}, {400, 100}};
    const long long before = TextLayout::buildCount();
    cache.Get("Level 3", style, box, 1);
    cache.Get("Level 3", style, box, 1);
    cache.Get("Level 3", style, box, 1.01f);  // the same raster size
    EXPECT_EQ(TextLayout::buildCount(), before + 1);

    struct Change {
        const char* what;
        std::string text;
        float size;
        Rect box;
        float ppu;
    };
    // The rows build on one another: after the first, a row differs from the one before it in a
    // single field, so a new layout can be put down to that field. The style object is changed in
    // place, so an entry must remember the style's values, not its address.
    const Change changes[] = {
        {"text", "Level 4", 36, box, 1},
        {"style", "Level 4", 40, box, 1},
        {"box", "Level 4", 40, Rect{{0, 0}, {300, 100}}, 1},
        {"zoom", "Level 4", 40, Rect{{0, 0}, {300, 100}}, 2},
    };
    for (const auto& c : changes) {
        const long long n = TextLayout::buildCount();
        style.fontSize = c.size;
        cache.Get(c.text, style, c.box, c.ppu);
        EXPECT_EQ(TextLayout::buildCount(), n + 1) << c.what;
    }
}

TEST_F(TextCacheTest, UnchangedUiTextAndWorldLabelCostNoLayoutPerFrame) {
    GameObject* canvasObj = engine.scene().CreateObject("Canvas");
    canvasObj->AddComponent<ui::Canvas>();
    GameObject* t = engine.scene().CreateObject("txtLevel", canvasObj);
    t->AddComponent<ui::RectTransform>()->SetFixed({0.5f, 1}, {600, 120}, {0, -100});
    auto* text = t->AddComponent<ui::Text>();
    text->text = "Level 7";

    GameObject* camObj = engine.scene().CreateObject("Main Camera");
    camObj->AddComponent<Camera>();
    GameObject* fish = engine.scene().CreateObject("fish");
    auto* label = fish->AddComponent<TextLabel>();
    label->text = "25";

    DrawList list;
    auto frame = [&] {
        list.Clear();
        Renderer::DrawAll(list);
        ui::Canvas::DrawAll(list, Screen::Current().width, Screen::Current().height);
    };
    frame();
    ASSERT_FALSE(list.items().empty());
    const long long after = TextLayout::buildCount();
    for (int i = 0; i < 30; ++i) {
        fish->transform().SetPosition({static_cast<float>(i) * 0.1f, 0, 0});  // moving does not relayout
        frame();
    }
    EXPECT_EQ(TextLayout::buildCount(), after);
    text->text = "Level 8";
    frame();
    EXPECT_EQ(TextLayout::buildCount(), after + 1);
}

TEST_F(TextCacheTest, WorldLabelDrawsOnItsLayerAndReadsForwardUnderAMirroredParent) {
    GameObject* camObj = engine.scene().CreateObject("Main Camera");
    camObj->AddComponent<Camera>();
    GameObject* fish = engine.scene().CreateObject("fish");
    fish->transform().SetLocalScale({-1, 1, 1});
    GameObject* points = engine.scene().CreateObject("points", fish);
    auto* label = points->AddComponent<TextLabel>();
    label->text = "L";
    label->SetSortingLayer("Player");
    label->color = Color{1, 1, 0, 0.5f};
    DrawList list;
    label->Draw(list);
    ASSERT_FALSE(list.items().empty());
    for (const DrawItem& it : list.items()) {
        EXPECT_EQ(it.layer, SortingLayers::IndexOf("Player"));
        EXPECT_FALSE(it.screenSpace);
    }
    // The glyph quad's first corner (top-left of "L") must stay left of its second.
    const DrawItem& glyphs = list.items().back();
    // The parent's scale of -1 in x would swap these two corners if it reached the quad unchanged.
    const Vertex& v0 = list.vertices()[glyphs.firstVertex];
    const Vertex& v1 = list.vertices()[glyphs.firstVertex + 1];
    EXPECT_LT(v0.pos.x, v1.pos.x);
    // The tolerance is one step of an 8-bit channel: 0.5 lies between 127/255 and 128/255 and
    // cannot be held exactly.
    EXPECT_NEAR(v0.color.ToColor().a, 0.5f, 1.0f / 255);
    EXPECT_NEAR(v0.color.ToColor().b, 0.0f, 1.0f / 255);
}

}  // namespace

namespace {

TEST_F(TextCacheTest, ANewAtlasPageMakesCachedTextsLayThemselvesOutAgain) {
    TextCache cache;
    TextStyle style;
    const TextMesh* m = &cache.Get("Pearl", style, Rect{}, 1);
    const uint32_t generation = GlyphAtlas::Instance().generation();
    const Font* font = Font::Default();
    // Big glyphs until the page is full and starts again.
    for (uint32_t cp = 'A'; GlyphAtlas::Instance().generation() == generation && cp < 0x2000; ++cp)
        GlyphAtlas::Instance().Get(*font, cp, 250);
    ASSERT_NE(GlyphAtlas::Instance().generation(), generation);
    const long long before = TextLayout::buildCount();
    // Fetched again instead of read through the old pointer: the entry is rebuilt here and the
    // pixel check needs the new coordinates.
    m = &cache.Get("Pearl", style, Rect{}, 1);
    EXPECT_EQ(TextLayout::buildCount(), before + 1);
    // The rebuilt quads point at inked texels of the new page.
    const TextureImage* img = TextureStore::Get(m->texture);
    ASSERT_NE(img, nullptr);
    // Corners 0 and 2 are opposite, so their texture coordinates times the atlas size bound the
    // first glyph's texels.
    const Vertex& a = m->glyphs.vertices[0];
    const Vertex& c = m->glyphs.vertices[2];
    int ink = 0;
    for (int y = static_cast<int>(a.uv.y * GlyphAtlas::kSize);
         y < static_cast<int>(c.uv.y * GlyphAtlas::kSize); ++y)
        for (int x = static_cast<int>(a.uv.x * GlyphAtlas::kSize);
             x < static_cast<int>(c.uv.x * GlyphAtlas::kSize); ++x)
            ink += (img->pixels[static_cast<size_t>(y) * GlyphAtlas::kSize + static_cast<size_t>(x)] >> 24) >
                   128;
    EXPECT_GT(ink, 10);
}

}  // namespace

namespace {

// An outlined glyph is looked up after its plain glyph; when that second lookup starts a new page,
// the plain glyph's entry is gone and the layout must not read it (the address sanitizer build shows a
// read of the freed entry).
TEST_F(TextCacheTest, AnOutlineThatStartsANewPageLeavesItsTextWhole) {
    TextStyle style;
    style.fontSize = 220;
    style.effect = TextEffect::Outline;
    style.effectSize = 0.1f;
    const uint32_t start = GlyphAtlas::Instance().generation();
    TextMesh last;
    for (uint32_t cp = 'A'; GlyphAtlas::Instance().generation() < start + 4 && cp < 0x500; ++cp) {
        if (!Font::Default()->HasGlyph(cp)) continue;
        std::string text;
        if (cp < 0x80) {
            text.push_back(static_cast<char>(cp));
        } else {
            text.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        last = TextLayout::Build(text, style, Rect{}, 1);
    }
    ASSERT_GE(GlyphAtlas::Instance().generation(), start + 4) << "the pages never filled";
    EXPECT_FALSE(last.glyphs.vertices.empty());
    EXPECT_FALSE(last.effect.vertices.empty());
}

}  // namespace

namespace {

// A camera zooming in on a label asks for its glyphs at each step of the zoom. Past 128 pixels glyphs
// are drawn from one bitmap made larger, so zooming on a label that big asks for no new glyph (each
// full atlas page makes every text lay itself out again).
TEST_F(TextCacheTest, AZoomOnABigLabelDoesNotFillTheAtlasPageAfterPage) {
    TextStyle style;
    style.effect = TextEffect::Outline;
    GlyphAtlas::Instance().Clear();
    const float big = 128.0f / style.fontSize;  // pixels a label unit: the label 128 pixels tall
    TextLayout::Build("1234567890", style, Rect{}, big);
    const uint32_t start = GlyphAtlas::Instance().generation();
    for (int step = 1; step <= 24; ++step)  // two octaves more, to 512 pixels
        TextLayout::Build("1234567890", style, Rect{}, big * std::exp2(static_cast<float>(step) / 12.0f));
    EXPECT_EQ(GlyphAtlas::Instance().generation(), start);
}

}  // namespace
