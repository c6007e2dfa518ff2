/*
 * Checks text layout from the parser to the finished mesh. The parser turns UTF-8 text with icon
 * tags into tokens, and Build turns text, style, box and scale into separate glyph, icon and
 * effect meshes, measured here by their bounds. Boxes are given as centre and size with y pointing
 * up, so a box 1000 wide around zero starts at x = -500. Position checks allow some slack because
 * a glyph's quad need not fill its place in the line. The fixture registers one icon in a shared
 * sheet and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/IconSheet.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureStore.h"

using namespace engine;

namespace {

using K = TextToken::Kind;

TextToken G(uint32_t cp) {
    return {K::Glyph, cp, 0};
}
TextToken I(int n) {
    return {K::Icon, 0, n};
}

std::vector<TextToken> Glyphs(const std::string& ascii) {
    std::vector<TextToken> out;
    // The cast to unsigned char keeps bytes above 127 positive: where char is signed, 0xE9 would
    // otherwise widen to 0xFFFFFFE9.
    for (char c : ascii) out.push_back(G(static_cast<unsigned char>(c)));
    return out;
}

std::vector<TextToken> Cat(std::vector<TextToken> a, const std::vector<TextToken>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TextParse, SpriteTagsBecomeIconsAndAnythingElseStaysText) {
    struct Case {
        std::string text;
        std::vector<TextToken> tokens;
    };
    // A tag becomes an icon when digits alone stand between the equals sign and the closing
    // bracket; otherwise its characters come out one by one. Malformed UTF-8 yields U+FFFD, and
    // parsing goes on with what follows.
    const std::vector<Case> cases = {
        {"<sprite=0> 3/5", Cat({I(0)}, Glyphs(" 3/5"))},
        {"a<sprite=12>b", {G('a'), I(12), G('b')}},
        {"<sprite=>", Glyphs("<sprite=>")},
        {"<sprite=x>", Glyphs("<sprite=x>")},
        {"<sprite=3", Glyphs("<sprite=3")},
        {"<sprite=1 >", Glyphs("<sprite=1 >")},
        {"<b>", Glyphs("<b>")},
        {"a\nb", {G('a'), {K::Newline, 0, 0}, G('b')}},
        {"\xC3\xA9", {G(0xE9)}},                 // é
        {"\xE2\x82\xAC!", {G(0x20AC), G('!')}},  // €
        {"\xFF"
         "a",
         {G(0xFFFD), G('a')}},  // a stray byte
        {"\xC3", {G(0xFFFD)}},  // cut short
    };
    for (const auto& c : cases) EXPECT_EQ(TextLayout::Parse(c.text), c.tokens) << c.text;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Font::Default()) GTEST_SKIP() << "the game's font is not in the assets";
        Mesh pearl;  // a diamond, 2 x 3 units
        pearl.vertices = {{{0, -1.5f}, Color::White(), {}},
                          {{1, 0}, Color::White(), {}},
                          {{0, 1.5f}, Color::White(), {}},
                          {{-1, 0}, Color::White(), {}}};
        pearl.indices = {0, 1, 2, 0, 2, 3};
        IconSheet::Register("default", 0, pearl);
    }
    // The icon sheet outlives the fixture, so a registered icon would otherwise be seen by later
    // tests.
    void TearDown() override { IconSheet::Clear(); }
    TextStyle style;
};

TEST_F(TextLayoutTest, IconsTakeTheirPlaceInTheLine) {
    style.hAlign = HAlign::Left;
    const TextMesh m = TextLayout::Build("<sprite=0> 3/5", style, Rect{{0, 0}, {1000, 200}}, 1);
    ASSERT_EQ(m.iconCenters.size(), 1u);
    EXPECT_FALSE(m.icons.empty());
    EXPECT_FALSE(m.glyphs.empty());
    EXPECT_NE(m.texture, 0u);
    const Rect icon = m.icons.Bounds();
    const Rect glyphs = m.glyphs.Bounds();
    EXPECT_NEAR(icon.size.y, style.fontSize, 0.01f) << "one em high, in aspect";
    // The diamond is 2 by 3, so at one em high it is 2/3 em wide: 24 for a font size of 36.
    EXPECT_NEAR(icon.size.x, style.fontSize * 2 / 3, 0.01f);
    EXPECT_LT(icon.Max().x, glyphs.Min().x) << "the icon comes before the numbers";
    // An icon 2/3 em wide centred in one em leaves 1/6 em on either side. At size 36 the expected
    // edge is -500 + 1.8 + 6 = -492.2.
    EXPECT_NEAR(icon.Min().x, -500 + 0.05f * style.fontSize + style.fontSize / 6, 0.5f)
        << "starts at the left edge";

    // A tag for an icon the sheet lacks keeps its room but draws nothing; a bad tag is text.
    const TextMesh missing = TextLayout::Build("<sprite=5>1", style, Rect{{0, 0}, {1000, 200}}, 1);
    EXPECT_EQ(missing.iconCenters.size(), 1u);
    EXPECT_TRUE(missing.icons.empty());
    const TextMesh bad = TextLayout::Build("<sprite=x>", style, Rect{{0, 0}, {1000, 200}}, 1);
    EXPECT_TRUE(bad.iconCenters.empty());
    EXPECT_EQ(bad.glyphs.vertices.size(), 4u * 10) << "ten visible characters";
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheBox) {
    // Centre (100, 50) and size 600 by 300 give x from -200 to 400 and y from -100 to 200. Being
    // off the origin, the box exposes a layout that ignores its centre.
    const Rect box{{100, 50}, {600, 300}};
    struct Case {
        HAlign h;
        VAlign v;
    };
    for (const Case c : {Case{HAlign::Left, VAlign::Top}, Case{HAlign::Center, VAlign::Middle},
                         Case{HAlign::Right, VAlign::Bottom}}) {
        style.hAlign = c.h;
        style.vAlign = c.v;
        const Rect b = TextLayout::Build("Level 12", style, box, 1).glyphs.Bounds();
        switch (c.h) {
            case HAlign::Left:
                EXPECT_NEAR(b.Min().x, box.Min().x, 6);
                break;
            case HAlign::Center:
                EXPECT_NEAR(b.center.x, box.center.x, 3);
                break;
            case HAlign::Right:
                EXPECT_NEAR(b.Max().x, box.Max().x, 6);
                break;
        }
        switch (c.v) {
            case VAlign::Top:
                // The vertical slack grows with the font because a line is taller than its ink;
                // this text, for one, has no descenders.
                EXPECT_NEAR(b.Max().y, box.Max().y, style.fontSize * 0.35f);
                break;
            case VAlign::Middle:
                EXPECT_NEAR(b.center.y, box.center.y, style.fontSize * 0.3f);
                break;
            case VAlign::Bottom:
                EXPECT_NEAR(b.Min().y, box.Min().y, style.fontSize * 0.35f);
                break;
        }
        EXPECT_TRUE(box.Contains(b.Min()) && box.Contains(b.Max()));
    }
}

TEST_F(TextLayoutTest, WrapsAtBlanksAndKeepsLinesInsideTheWidth) {
    const Rect box{{0, 0}, {300, 0}};
    const std::string text = "Eat the small fish and grow";
    const TextMesh wrapped = TextLayout::Build(text, style, box, 1);
    EXPECT_GE(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, 300.5f);
    EXPECT_LE(wrapped.glyphs.Bounds().size.x, 302.0f);

    style.wrap = false;
    const TextMesh single = TextLayout::Build(text, style, box, 1);
    EXPECT_EQ(single.lineCount, 1);
    EXPECT_GT(single.size.x, 300);

    style.lineSpacing = 2;
    style.wrap = true;
    const TextMesh spaced = TextLayout::Build(text, style, box, 1);
    // The first mesh was built before lineSpacing was changed, and wrapping is back on, so the two
    // heights differ by line spacing alone.
    EXPECT_GT(spaced.size.y, wrapped.size.y * 1.4f);
}

TEST_F(TextLayoutTest, AutoSizeShrinksUntilTheTextFits) {
    const Rect box{{0, 0}, {200, 100}};
    style.wrap = false;
    style.autoSize = true;
    style.fontSize = 60;
    style.minSize = 10;
    const TextMesh m = TextLayout::Build("999999 pearls", style, box, 1);
    EXPECT_LT(m.fontSize, 60);
    EXPECT_GE(m.fontSize, 10);
    EXPECT_LE(m.size.x, 200.5f);
    // The lower bound catches shrinking past the need: a text at minSize would also pass the
    // checks above.
    EXPECT_GT(m.size.x, 150) << "no smaller than needed";

    const TextMesh fits = TextLayout::Build("9", style, box, 1);
    EXPECT_FLOAT_EQ(fits.fontSize, 60) << "a short text keeps its size";
}

TEST_F(TextLayoutTest, OutlineAndShadowDrawBehindTheGlyphs) {
    style.effect = TextEffect::Outline;
    const TextMesh outlined = TextLayout::Build("A", style, Rect{}, 2);
    ASSERT_EQ(outlined.effect.vertices.size(), 4u);
    EXPECT_GT(outlined.effect.Bounds().size.x, outlined.glyphs.Bounds().size.x) << "the outline is wider";
    EXPECT_EQ(outlined.effect.vertices[0].color, style.effectColor);

    style.effect = TextEffect::Shadow;
    const TextMesh shadowed = TextLayout::Build("A", style, Rect{}, 2);
    const Rect g = shadowed.glyphs.Bounds(), s = shadowed.effect.Bounds();
    EXPECT_GT(s.center.x, g.center.x);
    EXPECT_LT(s.center.y, g.center.y) << "down and to the right";
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedForTheScreenSize) {
    const TextMesh small = TextLayout::Build("W", style, Rect{}, 0.5f);
    const TextMesh big = TextLayout::Build("W", style, Rect{}, 2.0f);
    const Rect a = small.glyphs.Bounds(), b = big.glyphs.Bounds();
    EXPECT_NEAR(a.size.x, b.size.x, style.fontSize * 0.08f) << "same size in label units";
    const float uvSmall = small.glyphs.vertices[1].uv.x - small.glyphs.vertices[0].uv.x;
    const float uvBig = big.glyphs.vertices[1].uv.x - big.glyphs.vertices[0].uv.x;
    // The scale goes from 0.5 to 2, a factor of 4, so the texels across grow fourfold while the
    // quad keeps its size in label units. The tolerance leaves room for rounding to whole texels.
    EXPECT_NEAR(uvBig / uvSmall, 4.0f, 0.5f) << "four times the pixels";
    const TextureImage* img = TextureStore::Get(big.texture);
    ASSERT_NE(img, nullptr);
    // The glyph's texels are white with coverage in alpha; its middle column crosses ink.
    const auto& v = big.glyphs.vertices;
    // Corners 0 and 1 span the quad's top edge, so their mean is its middle column; corner 2
    // supplies the bottom row for the loop.
    const int x = static_cast<int>((v[0].uv.x + v[1].uv.x) * 0.5f * static_cast<float>(img->width));
    int ink = 0;
    for (int y = static_cast<int>(v[0].uv.y * static_cast<float>(img->height));
         y < static_cast<int>(v[2].uv.y * static_cast<float>(img->height)); ++y) {
        const uint32_t px =
            img->pixels[static_cast<size_t>(y) * static_cast<size_t>(img->width) + static_cast<size_t>(x)];
        if ((px >> 24) > 128) ++ink;
        EXPECT_EQ(px & 0xffffffu, 0xffffffu);
    }
    EXPECT_GT(ink, 0);
}

TEST(TextFont, AMissingFontIsReportedOnceAndDrawsNothing) {
    std::vector<std::string> lines;
    Debug::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(Font::Get("NoSuchFace"), nullptr);
    EXPECT_EQ(Font::Get("NoSuchFace"), nullptr);
    // The sink refers to the local list, so it has to be removed before the list goes out of
    // scope.
    Debug::SetSink(nullptr);
    // Two lookups but one line: the failure is remembered, and the second call still returns null.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fonts/NoSuchFace.ttf"), std::string::npos) << lines[0];
}

}  // namespace
