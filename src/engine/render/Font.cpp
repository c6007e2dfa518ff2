/*
 * Loads typefaces by name into a process-wide registry and answers metric and glyph queries
 * through SDL_ttf fonts opened once per pixel size. Get reads the file's bytes, opens them at the
 * metric size to prove them usable, and keeps the font; a failed name is remembered as well.
 * Layout values are read at that one size and divided by it, while Rasterize opens the size asked
 * for and crops the rendered surface to a coverage bitmap.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/system/Assets.h"

namespace engine {

namespace {
// Layout metrics are read at this size and scaled, so they do not depend on hinting at small sizes.
constexpr int kMetricSize = 128;

struct Registry {
    std::map<std::string, std::unique_ptr<Font>> fonts;
    std::map<std::string, bool> failed;
    int nextId = 1;
    bool ttfReady = false;
    bool ttfFailed = false;
};
Registry& registry() {
    static Registry r;
    return r;
}

// Either outcome sticks for the process: a failed start is not tried again, and CloseAll does not
// reset it.
bool EnsureTtf() {
    Registry& r = registry();
    if (r.ttfReady) return true;
    if (r.ttfFailed) return false;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        r.ttfFailed = true;
        Debug::LogOnce("ttf-init",
                       std::string("Text: SDL_ttf could not start, texts are not drawn: ") + TTF_GetError());
        return false;
    }
    r.ttfReady = true;
    return true;
}
}  // namespace

struct Font::Handle {
    TTF_Font* font = nullptr;
    ~Handle() {
        if (font) TTF_CloseFont(font);
    }
};

Font* Font::Get(const std::string& name) {
    Registry& r = registry();
    if (auto it = r.fonts.find(name); it != r.fonts.end()) return it->second.get();
    if (r.failed.count(name)) return nullptr;
    if (!EnsureTtf()) return nullptr;
    const std::string file = "fonts/" + name + ".ttf";
    auto bytes = Assets::ReadBytes(file);
    if (!bytes || bytes->empty()) {
        r.failed[name] = true;
        Debug::LogOnce("font-" + name,
                       "Text: cannot read font " + Assets::Path(file) + "; texts in it are not drawn");
        return nullptr;
    }
    auto shared = std::make_shared<std::vector<unsigned char>>(std::move(*bytes));
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Font> font(new Font(name, r.nextId++, shared));
    if (!font->AtSize(kMetricSize)) {
        r.failed[name] = true;
        Debug::LogOnce("font-" + name, "Text: font " + Assets::Path(file) +
                                           " is not a usable TrueType font: " + TTF_GetError());
        return nullptr;
    }
    // The check above left this size in the cache, so the lookup cannot be null here.
    TTF_Font* m = font->AtSize(kMetricSize)->font;
    const float s = 1.0f / static_cast<float>(kMetricSize);
    // An ascent of 96 pixels at size 128 is stored as 0.75 em.
    font->ascent_ = static_cast<float>(TTF_FontAscent(m)) * s;
    font->descent_ = static_cast<float>(TTF_FontDescent(m)) * s;
    font->lineHeight_ = static_cast<float>(TTF_FontLineSkip(m)) * s;
    Font* raw = font.get();
    r.fonts[name] = std::move(font);
    return raw;
}

// Destroys the fonts, so pointers handed out by Get are invalid afterwards. Names that failed may
// be tried again, and ids go on counting rather than being reused.
void Font::CloseAll() {
    registry().fonts.clear();
    registry().failed.clear();
}

Font::Font(std::string name, int id, std::shared_ptr<std::vector<unsigned char>> bytes)
    : name_(std::move(name)), id_(id), bytes_(std::move(bytes)) {}

// Defaulted here because unique_ptr needs Handle to be complete. Members are destroyed in reverse
// order, so sizes_ closes its fonts before bytes_ lets go of the memory they read.
Font::~Font() = default;

Font::Handle* Font::AtSize(int pixelSize) const {
    // Requests outside 1..512 share the handle at the limit: asking for 600 gives glyphs of size
    // 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return it->second.get();
    // SDL reads this memory in place without copying, so the bytes must stay unchanged while a
    // handle is open.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_->data(), static_cast<int>(bytes_->size()));
    if (!rw) return nullptr;
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
    TTF_Font* f = TTF_OpenFontRW(rw, 1, pixelSize);
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(f, 1);
    auto h = std::make_unique<Handle>();
    h->font = f;
    Handle* raw = h.get();
    sizes_[pixelSize] = std::move(h);
    return raw;
}

bool Font::HasGlyph(uint32_t codepoint) const {
    Handle* h = AtSize(kMetricSize);
    return h && TTF_GlyphIsProvided32(h->font, codepoint) != 0;
}

float Font::Advance(uint32_t codepoint) const {
    if (auto it = advances_.find(codepoint); it != advances_.end()) return it->second;
    float adv = 0;
    if (Handle* h = AtSize(kMetricSize); h && TTF_GlyphIsProvided32(h->font, codepoint)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(h->font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0)
            adv = static_cast<float>(advance) / static_cast<float>(kMetricSize);
    }
    // Zero is stored too, so a glyph the font lacks is looked up only once.
    advances_[codepoint] = adv;
    return adv;
}

float Font::Kerning(uint32_t previous, uint32_t codepoint) const {
    Handle* h = AtSize(kMetricSize);
    if (!h) return 0;
    const int k = TTF_GetFontKerningSizeGlyphs32(h->font, previous, codepoint);
    return static_cast<float>(k) / static_cast<float>(kMetricSize);
}

// A blank such as a space returns true with an empty bitmap; false means that the glyph is lacking
// or a step failed.
bool Font::Rasterize(uint32_t codepoint, int pixelSize, GlyphBitmap& out) const {
    out = GlyphBitmap{};
    Handle* h = AtSize(pixelSize);
    if (!h || !TTF_GlyphIsProvided32(h->font, codepoint)) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(h->font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    if (maxx <= minx || maxy <= miny) return true;  // a blank: nothing to draw
    SDL_Surface* s = TTF_RenderGlyph32_Blended(h->font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    // The surface spans the font's full line height with the pen at x = 0 (or at minx when the glyph
    // starts left of the pen); crop it to the glyph's box.
    const int ascent = TTF_FontAscent(h->font);
    // With minx -2 the surface starts at -2, so x0 is 0 and left is -2; with minx 3 it starts at
    // the pen, so x0 and left are both 3.
    const int originX = std::min(0, minx);
    const int x0 = std::clamp(minx - originX, 0, rgba->w);
    const int x1 = std::clamp(maxx - originX, 0, rgba->w);
    // Glyph heights count up from the baseline, rows down from the ascent. With ascent 20, maxy 15
    // and miny -4, rows 5 to 23 are kept: height 19, top 15.
    const int y0 = std::clamp(ascent - maxy, 0, rgba->h);
    const int y1 = std::clamp(ascent - miny, 0, rgba->h);
    out.width = std::max(0, x1 - x0);
    out.height = std::max(0, y1 - y0);
    out.left = x0 + originX;
    out.top = ascent - y0;
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond the width.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                              static_cast<size_t>(y + y0) * static_cast<size_t>(rgba->pitch));
        // The glyph was rendered in white with its coverage as alpha, which ARGB8888 holds in the
        // top byte.
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(row[x + x0] >> 24);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
