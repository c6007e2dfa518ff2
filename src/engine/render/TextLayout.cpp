/*
 * Turns a UTF-8 string with inline icon tags into textured quads and icon meshes placed in a box.
 * The string is parsed into tokens, the tokens are broken into lines, the font size is searched
 * for if the text must shrink, and then each token is placed along its baseline. Glyph bitmaps
 * come from a shared atlas whose generation can change during a layout, which makes the texture
 * coordinates already written stale; a build therefore reports whether the generation held, and is
 * repeated once if not.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/IconSheet.h"

namespace engine {

namespace {

constexpr float MAX_GLYPH_PIXELS = 128.0f;
long long gBuilds = 0;

constexpr uint32_t kReplacement = 0xFFFD;
// An inline icon is one em square, advanced a little more so the blank after it reads as a gap.
constexpr float kIconAdvance = 1.1f;
constexpr float kIconSize = 1.0f;

bool IsBlank(const TextToken& t) {
    return t.kind == TextToken::Kind::Glyph && (t.codepoint == ' ' || t.codepoint == '\t');
}

// Decodes one UTF-8 sequence at `i`; advances `i`.
uint32_t DecodeUtf8(const std::string& s, size_t& i) {
    const auto c0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (c0 < 0x80) {
        ++i;
        return c0;
    } else if ((c0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = c0 & 0x1F;
    } else if ((c0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = c0 & 0x0F;
    } else if ((c0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = c0 & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // The last byte of the sequence sits at i + extra and must exist. On a cut-off or broken
    // sequence only the lead byte is skipped, so the bytes after it are decoded on their own and a
    // valid character there is not lost.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    // The smallest code point that needs each length. Overlong forms (C0 80 gives 0, below 0x80),
    // surrogates and values past the Unicode range become one replacement character, with the
    // whole sequence already consumed.
    const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

// "<sprite=N>" at `i`: the icon number and the length of the tag, or -1.
int MatchSpriteTag(const std::string& s, size_t i, size_t& length) {
    static const std::string head = "<sprite=";
    if (s.compare(i, head.size(), head) != 0) return -1;
    size_t j = i + head.size();
    long value = 0;
    size_t digits = 0;
    // Six digits at most keep the value well inside an int; a seventh stops the loop before the
    // '>' and the tag is then refused. "<sprite=12>" gives 12 and a length of 11.
    while (j < s.size() && s[j] >= '0' && s[j] <= '9' && digits < 6) {
        value = value * 10 + (s[j] - '0');
        ++j;
        ++digits;
    }
    if (digits == 0 || j >= s.size() || s[j] != '>') return -1;
    length = j + 1 - i;
    return static_cast<int>(value);
}

struct Placed {
    TextToken token;
    float x = 0;        // pen position on the line
    float advance = 0;  // including kerning with the previous glyph
};

struct Line {
    std::vector<Placed> items;
    float width = 0;  // without trailing blanks
};

// The single source of token widths, in label units. A tab is as wide as a space, a missing glyph
// is measured as its substitute, and prev == 0 (line start, or after an icon) means no kerning.
float TokenAdvance(const Font& font, const TextToken& t, uint32_t prev, float size) {
    if (t.kind == TextToken::Kind::Icon) return kIconAdvance * size;
    uint32_t cp = t.codepoint == '\t' ? ' ' : t.codepoint;
    if (!font.HasGlyph(cp)) cp = font.HasGlyph(kReplacement) ? kReplacement : '?';
    float adv = font.Advance(cp) * size;
    if (prev != 0) adv += font.Kerning(prev, cp) * size;
    return adv;
}

// Needed after a line is cut: the first glyph of the new line must lose its kerning with the glyph
// it used to follow, which shifts all positions behind it.
void Recalc(const Font& font, Line& line, float size) {
    float x = 0;
    uint32_t prev = 0;
    line.width = 0;
    for (Placed& p : line.items) {
        p.x = x;
        p.advance = TokenAdvance(font, p.token, prev, size);
        x += p.advance;
        prev = p.token.kind == TextToken::Kind::Glyph ? p.token.codepoint : 0;
        if (!IsBlank(p.token)) line.width = x;
    }
}

// Greedy line breaking; maxWidth 0 or less breaks at newlines only. There is at least one line in
// the result, and a trailing newline leaves an empty last line that still counts towards the
// block's height.
std::vector<Line> BreakLines(const Font& font, const std::vector<TextToken>& tokens, float size,
                             float maxWidth) {
    std::vector<Line> lines(1);
    uint32_t prev = 0;
    float pen = 0;
    for (const TextToken& t : tokens) {
        Line* line = &lines.back();
        if (t.kind == TextToken::Kind::Newline) {
            lines.emplace_back();
            prev = 0;
            pen = 0;
            continue;
        }
        Placed p{t, pen, TokenAdvance(font, t, prev, size)};
        const bool blank = IsBlank(t);
        // Blanks never force a break; they hang past the edge and are left out of the width. An
        // empty line takes any token, however wide, so each token finds a place.
        if (maxWidth > 0 && !blank && pen + p.advance > maxWidth + 1e-4f && !line->items.empty()) {
            // Break after the last blank of the line; a word longer than the line breaks where it is.
            size_t cut = line->items.size();
            // With advances of 1 and maxWidth 4, "ab cd" overflows at 'd' (4 + 1 > 4). The cut is
            // 3: "ab " stays with width 2, "c" moves to the next line and 'd' is placed at x = 1.
            // Without a blank the cut is the line's end, so nothing moves and the token starts the
            // new line.
            for (size_t k = line->items.size(); k > 0; --k)
                if (IsBlank(line->items[k - 1].token)) {
                    cut = k;
                    break;
                }
            Line next;
            next.items.assign(line->items.begin() + static_cast<long>(cut), line->items.end());
            line->items.resize(cut);
            Recalc(font, *line, size);
            lines.push_back(std::move(next));
            // The push may have reallocated the vector, so the old pointer must not be used again.
            line = &lines.back();
            Recalc(font, *line, size);
            pen = line->items.empty() ? 0 : line->items.back().x + line->items.back().advance;
            prev = line->items.empty() || line->items.back().token.kind != TextToken::Kind::Glyph
                       ? 0
                       : line->items.back().token.codepoint;
            p = Placed{t, pen, TokenAdvance(font, t, prev, size)};
        }
        line->items.push_back(p);
        pen += p.advance;
        if (!blank) line->width = pen;
        prev = t.kind == TextToken::Kind::Glyph ? t.codepoint : 0;
    }
    return lines;
}

// The first line takes ascent minus descent (descent counts as negative below the baseline), and
// each further line adds one spaced line height. Ascent 0.9, descent -0.2, line height 1.2, size
// 10 and spacing 1 give 11 + 2 * 12 = 35 for three lines.
float BlockHeight(const Font& font, size_t lineCount, float size, float spacing) {
    if (lineCount == 0) return 0;
    return (font.ascent() - font.descent()) * size +
           static_cast<float>(lineCount - 1) * font.lineHeight() * size * spacing;
}

// An axis of size 0 is unbounded and cannot fail; the small tolerance absorbs rounding in the
// summed advances.
bool Fits(const Font& font, const std::vector<Line>& lines, float size, const TextStyle& style, Vec2 box) {
    float w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    if (box.x > 0 && w > box.x + 1e-3f) return false;
    if (box.y > 0 && BlockHeight(font, lines.size(), size, style.lineSpacing) > box.y + 1e-3f) return false;
    return true;
}

void AddQuad(Mesh& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
             Color c) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    // y0 is the top edge (v0), y1 the bottom (v1).
    m.vertices.push_back({{x0, y0}, c, {u0, v0}});
    m.vertices.push_back({{x1, y0}, c, {u1, v0}});
    m.vertices.push_back({{x1, y1}, c, {u1, v1}});
    m.vertices.push_back({{x0, y1}, c, {u0, v1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Scales the icon evenly by the tighter axis and centres it: a 2 x 1 icon in a 10 x 10 box gets s
// = 5 and is drawn 10 x 5. An icon without area is skipped, as it would divide by zero.
void AddIcon(Mesh& out, const Mesh& icon, Rect box) {
    const Rect b = icon.Bounds();
    if (b.size.x <= 0 || b.size.y <= 0) return;
    const float s = std::min(box.size.x / b.size.x, box.size.y / b.size.y);
    Affine2 xf{s, 0, 0, s, box.center.x - b.center.x * s, box.center.y - b.center.y * s};
    out.Append(icon, xf);
}

// One complete layout attempt that overwrites `out`. Returns false when the atlas generation
// changed on the way, in which case the quads may mix coordinates from different atlas states and
// must not be kept if a retry is possible.
bool BuildOnce(const Font& font, const std::vector<TextToken>& tokens, const TextStyle& style, Rect box,
               float ppu, TextMesh& out) {
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    // The comma calls texture() first and drops its result, so a generation change caused by that
    // call is not mistaken for one during the layout.
    const uint32_t generation = (atlas.texture(), atlas.generation());
    out = TextMesh{};
    out.texture = atlas.texture();

    const float wrapWidth = style.wrap ? box.size.x : 0.0f;
    float size = std::max(0.5f, style.fontSize);
    std::vector<Line> lines = BreakLines(font, tokens, size, wrapWidth);
    if (style.autoSize && (box.size.x > 0 || box.size.y > 0) && !Fits(font, lines, size, style, box.size)) {
        // Bisects for the largest size that fits, breaking lines anew for each trial. `lo` is
        // accepted untested, so a text too big even at minSize is drawn at minSize and overflows.
        // From 10 to 40 the gap of 30 is halved seven times, to about 0.23, before the loop ends.
        float lo = std::min(std::max(0.5f, style.minSize), size), hi = size;
        std::vector<Line> best = BreakLines(font, tokens, lo, wrapWidth);
        for (int i = 0; i < 10 && hi - lo > 0.25f; ++i) {
            const float mid = (lo + hi) * 0.5f;
            auto trial = BreakLines(font, tokens, mid, wrapWidth);
            if (Fits(font, trial, mid, style, box.size)) {
                lo = mid;
                best = std::move(trial);
            } else {
                hi = mid;
            }
        }
        size = lo;
        lines = std::move(best);
    }
    out.fontSize = size;
    out.lineCount = static_cast<int>(lines.size());

    float maxW = 0;
    for (const Line& l : lines) maxW = std::max(maxW, l.width);
    const float blockH = BlockHeight(font, lines.size(), size, style.lineSpacing);
    out.size = {maxW, blockH};

    // Top of the block.
    float top;
    const bool boundedY = box.size.y > 0;
    const float boxTop = box.center.y + box.size.y * 0.5f, boxBottom = box.center.y - box.size.y * 0.5f;
    // Y points up here, so the bottom case starts one block height above the lower edge. On an
    // unbounded axis the box centre serves as the edge to align to.
    switch (style.vAlign) {
        case VAlign::Top:
            top = boundedY ? boxTop : box.center.y;
            break;
        case VAlign::Bottom:
            top = (boundedY ? boxBottom : box.center.y) + blockH;
            break;
        default:
            top = box.center.y + blockH * 0.5f;
            break;
    }

    // Glyphs are rasterised at most MAX_GLYPH_PIXELS tall and drawn larger from that bitmap: a camera
    // zooming in on big labels would otherwise fill the atlas with a new set of huge glyphs at every
    // step of its zoom, and each full page makes every text lay itself out and rasterise again.
    const float pixelSize = std::clamp(std::round(size * ppu), 4.0f, MAX_GLYPH_PIXELS);
    const int px = static_cast<int>(pixelSize);
    // Size 0.5 at 200 pixels per unit gives 100-pixel glyphs and k = 0.005. At 1000 the wanted 500
    // is capped to 128 and k grows to match, so the text keeps its size in label units and only
    // loses sharpness.
    const float k = size / pixelSize;  // label units per glyph pixel
    // effectSize is a fraction of the em: 0.1 at 40 pixels is a 4-pixel outline. The clamp means
    // that an outline style gets at least one pixel, even with effectSize 0.
    const int outlinePx = style.effect == TextEffect::Outline
                              ? std::clamp(static_cast<int>(std::lround(style.effectSize * pixelSize)), 1, 8)
                              : 0;
    const Vec2 shadowOffset{style.effectSize * size, -style.effectSize * size};
    const Color white = Color::White();
    const bool boundedX = box.size.x > 0;
    const float boxLeft = box.center.x - box.size.x * 0.5f, boxRight = box.center.x + box.size.x * 0.5f;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float baseline = top - font.ascent() * size -
                               static_cast<float>(li) * font.lineHeight() * size * style.lineSpacing;
        float x0;
        switch (style.hAlign) {
            case HAlign::Left:
                x0 = boundedX ? boxLeft : box.center.x;
                break;
            case HAlign::Right:
                x0 = (boundedX ? boxRight : box.center.x) - line.width;
                break;
            default:
                x0 = box.center.x - line.width * 0.5f;
                break;
        }
        for (const Placed& p : line.items) {
            const float pen = x0 + p.x;
            if (p.token.kind == TextToken::Kind::Icon) {
                // The 0.1 em by which the advance exceeds the icon is split between both sides: at
                // size 10 the centre lies 5.5 right of the pen. Vertically it sits midway between
                // ascent and descent.
                const Rect iconBox{{pen + (kIconAdvance - kIconSize) * 0.5f * size + kIconSize * 0.5f * size,
                                    baseline + (font.ascent() + font.descent()) * 0.5f * size},
                                   {kIconSize * size, kIconSize * size}};
                // Recorded before the lookup, so the list has one entry per icon token in text
                // order, even for icons the sheet lacks.
                out.iconCenters.push_back(iconBox.center);
                if (const Mesh* icon = IconSheet::Find(style.iconSheet, p.token.icon))
                    AddIcon(out.icons, *icon, iconBox);
                else
                    Debug::LogOnce("icon-" + style.iconSheet + "-" + std::to_string(p.token.icon),
                                   "Text: icon sheet \"" + style.iconSheet + "\" has no icon " +
                                       std::to_string(p.token.icon));
                continue;
            }
            uint32_t cp = p.token.codepoint;
            // Nothing to draw, and the blank's width is already part of the next token's x.
            if (IsBlank(p.token)) continue;
            // Must pick the same substitute as TokenAdvance, or the glyph drawn would not match
            // the width reserved for it.
            if (!font.HasGlyph(cp)) cp = font.HasGlyph(kReplacement) ? kReplacement : '?';
            // A copy: the outline's lookup below may start a new page and free this entry.
            const AtlasGlyph* found = atlas.Get(font, cp, px, 0);
            if (!found || found->empty()) continue;
            const AtlasGlyph glyph = *found;
            const AtlasGlyph* g = &glyph;
            // `left` and `top` are pixel offsets from the pen and the baseline to the bitmap's
            // upper left corner; k turns them into label units, and the height goes downwards from
            // there.
            const float gx0 = pen + static_cast<float>(g->left) * k;
            const float gy0 = baseline + static_cast<float>(g->top) * k;
            const float gx1 = gx0 + static_cast<float>(g->width) * k;
            const float gy1 = gy0 - static_cast<float>(g->height) * k;
            if (style.effect == TextEffect::Shadow) {
                AddQuad(out.effect, gx0 + shadowOffset.x, gy0 + shadowOffset.y, gx1 + shadowOffset.x,
                        gy1 + shadowOffset.y, g->u0, g->v0, g->u1, g->v1, style.effectColor);
            } else if (outlinePx > 0) {
                // The outlined bitmap has its own offsets and size, so its quad is placed from the
                // same pen and baseline rather than from the plain glyph's corners.
                const AtlasGlyph* o = atlas.Get(font, cp, px, outlinePx);
                if (o && !o->empty()) {
                    const float ox0 = pen + static_cast<float>(o->left) * k;
                    const float oy0 = baseline + static_cast<float>(o->top) * k;
                    AddQuad(out.effect, ox0, oy0, ox0 + static_cast<float>(o->width) * k,
                            oy0 - static_cast<float>(o->height) * k, o->u0, o->v0, o->u1, o->v1,
                            style.effectColor);
                }
            }
            // White vertices leave the text colour to the tint given in AddTo, so a colour change
            // needs no new layout; the effect's colour is baked into its vertices instead.
            AddQuad(out.glyphs, gx0, gy0, gx1, gy1, g->u0, g->v0, g->u1, g->v1, white);
        }
    }
    return atlas.generation() == generation;
}
}  // namespace

// Carriage returns are dropped, so "\r\n" counts as one line break. A '<' that does not start a
// complete sprite tag falls through and is shown as an ordinary character.
std::vector<TextToken> TextLayout::Parse(const std::string& text) {
    std::vector<TextToken> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            out.push_back({TextToken::Kind::Newline, 0, 0});
            ++i;
            continue;
        }
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == '<') {
            size_t len = 0;
            const int icon = MatchSpriteTag(text, i, len);
            if (icon >= 0) {
                out.push_back({TextToken::Kind::Icon, 0, icon});
                i += len;
                continue;
            }
        }
        out.push_back({TextToken::Kind::Glyph, DecodeUtf8(text, i), 0});
    }
    return out;
}

// Without a font or text the result has no geometry, only the requested font size. The second
// attempt's result is kept whatever it returns, which bounds the work at two layouts per call.
TextMesh TextLayout::Build(const std::string& text, const TextStyle& style, Rect box, float pixelsPerUnit) {
    ++gBuilds;
    TextMesh out;
    out.fontSize = style.fontSize;
    const Font* font = Font::Default(style.bold);
    if (!font || text.empty()) return out;
    const auto tokens = Parse(text);
    const float ppu = QuantizePixelsPerUnit(pixelsPerUnit);
    // A page change half-way leaves stale glyph coordinates behind: lay out once more on the new page.
    if (!BuildOnce(*font, tokens, style, box, ppu, out)) BuildOnce(*font, tokens, style, box, ppu, out);
    return out;
}

float TextLayout::QuantizePixelsPerUnit(float pixelsPerUnit) {
    // Written as a negated comparison so that NaN, as well as zero and negative scales, ends up at
    // 1.
    if (!(pixelsPerUnit > 1e-6f)) return 1.0f;
    // Rounds to twelve steps per doubling, about 6% apart: 100 has a log2 of 6.644, times 12 is
    // 79.7, rounded to 80, which gives about 101.6. A slow zoom thus asks for few distinct glyph
    // sizes, and a value already on a step stays there when it is quantised again.
    return std::exp2(std::round(std::log2(pixelsPerUnit) * 12.0f) / 12.0f);
}

long long TextLayout::buildCount() {
    return gBuilds;
}

// The effect is added before the glyphs it belongs behind. It takes only the alpha of `color`, so
// an outline keeps its own colour while fading with the text; icons do the same unless tintIcons
// is set, and they use no atlas texture.
void TextMesh::AddTo(DrawList& list, int layer, int order, const Affine2& xf, Color color, bool screenSpace,
                     bool tintIcons) const {
    const Color fade{1, 1, 1, color.a};
    list.Add(layer, order, effect, xf, fade, screenSpace, texture);
    list.Add(layer, order, glyphs, xf, color, screenSpace, texture);
    list.Add(layer, order, icons, xf, tintIcons ? color : fade, screenSpace, 0);
}

}  // namespace engine
