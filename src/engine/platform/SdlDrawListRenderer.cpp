/*
 * Turns a DrawList into SDL_RenderGeometry calls, one per item, while caching textures and
 * renderer state between items. Draw calls Begin, clears to the background, then passes each item
 * to DrawOne, which finds the texture, sets the clip and places the vertices into a reused scratch
 * buffer. The cached clip and blend flag mirror what SDL was last told, so Begin has to run before
 * a frame's first DrawOne to bring the two back in step.
 */
#include "engine/platform/SdlDrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/TextureStore.h"

namespace engine {
namespace {
Uint8 Channel(float v) {
    // Adding a half rounds to nearest instead of truncating: 0.999 gives 254.745 + 0.5 and so 255,
    // where a plain cast would give 254.
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}
}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

// Must run while the SDL renderer still exists, because destroying a renderer frees its textures
// too.
SdlDrawListRenderer::~SdlDrawListRenderer() {
    for (auto& [id, c] : textures_)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

SDL_Texture* SdlDrawListRenderer::TextureFor(TextureId id) {
    const TextureImage* img = TextureStore::Get(id);
    if (!img || img->width <= 0 || img->height <= 0) return nullptr;
    Cached& c = textures_[id];
    // An SDL texture cannot change size, so a resized image gets a new one.
    if (c.texture && (c.width != img->width || c.height != img->height)) {
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
    }
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img->width,
                                      img->height);
        if (!c.texture) {
            Debug::LogOnce("texture-create", std::string("cannot create a texture: ") + SDL_GetError());
            // The lookup above inserted an empty entry; erasing it means the next use tries the
            // creation again.
            textures_.erase(id);
            return nullptr;
        }
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
        c.width = img->width;
        c.height = img->height;
        // With an image at version 7 this stores 8, the comparison below differs, and the upload
        // sets it to 7.
        c.version = img->version + 1;  // forces the upload below
    }
    if (c.version != img->version) {
        SDL_UpdateTexture(c.texture, nullptr, img->pixels.data(), img->width * 4);
        c.version = img->version;
    }
    return c.texture;
}

void SdlDrawListRenderer::DropTexturesNoLongerStored() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!TextureStore::Get(it->first)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlDrawListRenderer::Begin() {
    DropTexturesNoLongerStored();
    // Reset together with SDL's own clip, otherwise SetClip could skip a change that is needed.
    clip_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    blending_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

void SdlDrawListRenderer::Draw(const DrawList& list, const FrameView& view) {
    Begin();
    const SDL_Color bg = ToSdl(view.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    for (const DrawItem& item : list.items()) DrawOne(list, item, view);
    SetClip({});
}

void SdlDrawListRenderer::SetClip(const Rect& clip) {
    if (clip.size == clip_.size && clip.center == clip_.center) return;
    clip_ = clip;
    // A zero or negative side means no clipping, not an empty area that hides everything.
    if (clip.size.x > 0 && clip.size.y > 0) {
        const Vec2 mn = clip.Min();
        const SDL_Rect r{static_cast<int>(std::floor(mn.x)), static_cast<int>(std::floor(mn.y)),
                         static_cast<int>(std::ceil(clip.size.x)), static_cast<int>(std::ceil(clip.size.y))};
        SDL_RenderSetClipRect(renderer_, &r);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlDrawListRenderer::DrawOne(const DrawList& list, const DrawItem& item, const FrameView& view) {
    if (item.indexCount == 0 || item.vertexCount == 0) return;
    SDL_Texture* tex = item.texture ? TextureFor(item.texture) : nullptr;
    if (item.texture && !tex) return;  // its image is gone: draw nothing rather than a blank quad
    SetClip(item.clip);

    scratch_.resize(item.vertexCount);
    const Affine2 xf = item.screenSpace ? Affine2{} : view.worldToPixel;
    // Lowered by the tinted vertex colours below, so a single vertex at alpha 128 makes the whole
    // item blend.
    Uint8 minAlpha = 255;
    list.Place(item, xf, [&](uint32_t i, Vec2 p, Color32 c, Vec2 uv) {
        scratch_[i] = SDL_Vertex{{p.x, p.y}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}};
        minAlpha = std::min(minAlpha, c.a);
    });
    // Opaque untextured items are drawn without blending: the same picture, and cheaper.
    const bool blend = tex != nullptr || minAlpha < 255;
    // This mode only affects untextured geometry; SDL blends textured geometry by the texture's
    // own mode, set in TextureFor.
    if (blend != blending_) {
        SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        blending_ = blend;
    }
    // The list's indices are relative to the item's first vertex and never exceed INT_MAX.
    SDL_RenderGeometry(renderer_, tex, scratch_.data(), static_cast<int>(item.vertexCount),
                       reinterpret_cast<const int*>(list.Indices(item).data()),
                       static_cast<int>(item.indexCount));
}

}  // namespace engine
