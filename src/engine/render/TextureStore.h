#pragma once
// Pixel images the engine makes at run time (the glyph atlas of the text system) and the backends
// draw with. A texture is RGBA8, straight alpha, rows top to bottom. The backend uploads a texture the
// first time it is drawn and again whenever its version changes; headless runs without a screenshot
// never upload at all.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

struct TextureImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAABBGGRR in memory order R, G, B, A
    uint32_t version = 0;          // bumped by Update
};

class TextureStore {
public:
    /// Creates a texture and returns its id (never 0).
    static TextureId Create(int width, int height);
    /// Replaces the pixels of a region; bumps the version.
    static void Update(TextureId id, int x, int y, int w, int h, const uint32_t* rgba);
    /// Null for an unknown id.
    static const TextureImage* Get(TextureId id);
    static void Destroy(TextureId id);
};

}  // namespace engine
