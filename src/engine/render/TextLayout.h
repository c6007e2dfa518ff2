#pragma once
// Text layout: a string and a style in, glyph quads out. Works in the label's own units (UI: canvas
// units; world labels: world units) with y up; `pixelsPerUnit` only picks the pixel size the glyphs
// are rasterised at, so text stays crisp at any zoom.
//
// Markup: "<sprite=N>" draws icon N of the style's icon sheet, one em wide, on the baseline. A tag
// that is not exactly that form ("<sprite=>", "<sprite=x>", an unclosed "<sprite=3") is shown as the
// text it is. Newlines break lines.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
/// How a text stays readable on a busy background.
enum class TextEffect { None, Outline, Shadow };

struct TextStyle {
    float fontSize = 36;  // label units per em
    bool bold = false;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    /// Breaks lines at blanks to fit the box width (box width 0: never).
    bool wrap = true;
    /// Multiplies the font's line height.
    float lineSpacing = 1.0f;
    /// Shrinks the font size (down to minSize) until the text fits the box.
    bool autoSize = false;
    float minSize = 12;
    TextEffect effect = TextEffect::None;
    Color effectColor{0, 0, 0, 0.8f};
    /// Outline width or shadow offset, as a fraction of the font size.
    float effectSize = 0.08f;
    std::string iconSheet = "default";
    /// Icons take the text colour (true) or keep their own colours, faded with the text (false).
    bool tintIcons = false;
    bool operator==(const TextStyle&) const = default;
};

/// One parsed piece of a text.
struct TextToken {
    enum class Kind { Glyph, Icon, Newline };
    Kind kind = Kind::Glyph;
    uint32_t codepoint = 0;  // Glyph
    int icon = 0;            // Icon
    bool operator==(const TextToken&) const = default;
};

/// A laid-out text. Three parts drawn in this order: the outline/shadow, the glyphs (white, tinted by
/// the text colour when drawn) and the inline icons (untextured).
struct TextMesh {
    Mesh effect;
    Mesh glyphs;
    Mesh icons;
    TextureId texture = 0;
    /// The font size used (smaller than the style's after auto-size).
    float fontSize = 0;
    /// Extent of the laid-out lines.
    Vec2 size;
    int lineCount = 0;
    /// Centres of the inline icons drawn, in text order.
    std::vector<Vec2> iconCenters;
    bool empty() const { return glyphs.empty() && icons.empty(); }

    /// Adds the three parts through `xf`: glyphs in `color`, the effect and own-colour icons faded by
    /// its alpha, icons tinted by it when `tintIcons`.
    void AddTo(DrawList& list, int layer, int order, const Affine2& xf, Color color, bool screenSpace,
               bool tintIcons) const;
};

class TextLayout {
public:
    /// Splits UTF-8 text into glyphs, icons and line breaks. Invalid UTF-8 bytes become U+FFFD.
    static std::vector<TextToken> Parse(const std::string& text);

    /// Lays `text` out in `box` (centre and size in label units; a size of 0 on an axis means
    /// unbounded on that axis, aligned about the centre). Without a font the result is empty.
    static TextMesh Build(const std::string& text, const TextStyle& style, Rect box, float pixelsPerUnit);

    /// The pixels-per-unit value Build actually rasterises for (steps of 1/12 octave), so callers can
    /// tell when a zoom changes the result.
    static float QuantizePixelsPerUnit(float pixelsPerUnit);

    /// How many times Build has run (caches are checked with it).
    static long long buildCount();
};

}  // namespace engine
