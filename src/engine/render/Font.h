#pragma once
// A typeface of the game's data (assets/fonts/<name>.ttf), read through Assets and rasterised by
// SDL_ttf. Layout works in em units (1 = the font size) so it does not depend on the pixel size a
// label ends up drawn at; glyph bitmaps are made at any pixel size on demand.
//
// A font that cannot be read or parsed is reported once and Get returns nullptr; callers then draw
// nothing. Nothing here needs a video device.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// An 8-bit coverage bitmap of one glyph. `left` is the pen-relative x of column 0, `top` the height
/// of row 0 above the baseline (rows run downwards).
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<uint8_t> coverage;
};

class Font {
public:
    static constexpr const char* kRegular = "DejaVuSans";
    static constexpr const char* kBold = "DejaVuSans-Bold";

    /// The font named `name` (file fonts/<name>.ttf), loaded on first use; nullptr if it cannot load.
    static Font* Get(const std::string& name);
    /// DejaVu Sans or DejaVu Sans Bold.
    static Font* Default(bool bold = false) { return Get(bold ? kBold : kRegular); }
    /// Closes every font (process end).
    static void CloseAll();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    /// A small number unique to this font (atlas keys).
    int id() const { return id_; }

    // Vertical metrics in em units; descent is negative (below the baseline).
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    /// Distance between two baselines at line spacing 1.
    float lineHeight() const { return lineHeight_; }

    bool HasGlyph(uint32_t codepoint) const;
    /// Horizontal advance in em units (0 for a glyph the font lacks).
    float Advance(uint32_t codepoint) const;
    /// Kerning adjustment between two glyphs in em units.
    float Kerning(uint32_t previous, uint32_t codepoint) const;

    /// Renders a glyph at `pixelSize` pixels per em. False when the font lacks it.
    bool Rasterize(uint32_t codepoint, int pixelSize, GlyphBitmap& out) const;

private:
    struct Handle;
    Font(std::string name, int id, std::shared_ptr<std::vector<unsigned char>> bytes);
    Handle* AtSize(int pixelSize) const;  // opened on demand and kept

    std::string name_;
    int id_ = 0;
    std::shared_ptr<std::vector<unsigned char>> bytes_;
    mutable std::map<int, std::unique_ptr<Handle>> sizes_;
    mutable std::unordered_map<uint32_t, float> advances_;
    float ascent_ = 0.8f, descent_ = -0.2f, lineHeight_ = 1.17f;
};

}  // namespace engine
