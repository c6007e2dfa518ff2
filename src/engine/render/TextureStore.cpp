/*
 * Keeps CPU-side images in one process-wide table, keyed by ids that callers hold instead of
 * pointers. Create fills an image with zeros, Update copies rectangles into it and raises its
 * version, by which a holder of a copy can tell it is out of date.
 */
#include "engine/render/TextureStore.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
struct Registry {
    std::unordered_map<TextureId, TextureImage> images;
    // Starts at 1, leaving 0 free to mean untextured, as the icon meshes use it. Ids only count
    // up, so a destroyed one is not handed out again soon.
    TextureId next = 1;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

TextureId TextureStore::Create(int width, int height) {
    auto& r = registry();
    const TextureId id = r.next++;
    TextureImage& img = r.images[id];
    img.width = std::max(0, width);
    img.height = std::max(0, height);
    img.pixels.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height), 0u);
    return id;
}

void TextureStore::Update(TextureId id, int x, int y, int w, int h, const uint32_t* rgba) {
    auto it = registry().images.find(id);
    if (it == registry().images.end() || rgba == nullptr) return;
    TextureImage& img = it->second;
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        // Clipping is per pixel and source positions do not shift: with x = -2 and w = 5, source
        // columns 2 to 4 land in 0 to 2.
        if (ty < 0 || ty >= img.height) continue;
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= img.width) continue;
            img.pixels[static_cast<size_t>(ty) * static_cast<size_t>(img.width) + static_cast<size_t>(tx)] =
                rgba[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)];
        }
    }
    ++img.version;
}

const TextureImage* TextureStore::Get(TextureId id) {
    auto it = registry().images.find(id);
    // The pointer survives later Create calls, since unordered_map does not move its elements, but
    // ends with Destroy of that id.
    return it == registry().images.end() ? nullptr : &it->second;
}

void TextureStore::Destroy(TextureId id) {
    registry().images.erase(id);
}

}  // namespace engine
