#pragma once
// Which parts of the CPU picture a frame changes. The picture is cut into tiles; a tile's pixels
// follow from the background and the items whose pixel boxes reach into it, in drawing order, so a
// tile whose list of items (each known by a hash of all that decides its pixels) is the one of the
// frame before shows the same pixels and need not be drawn again. The changed tiles come out as
// rectangles: the runs of changed tiles along each row of tiles, rows with the same runs merged.
#include <cstdint>
#include <vector>

#include "engine/render/SoftwareRasteriser.h"

namespace engine {

class ChangedRegions {
public:
    static constexpr int kTileWidth = 64, kTileHeight = 32;

    /// Starts a frame of `width` x `height` pixels whose background is known by `background`.
    void Begin(int width, int height, uint64_t background);
    /// The next item in drawing order: it writes only inside `box`; `hash` stands for its pixels (so
    /// it differs when anything of the item changes, its box included).
    void Add(const PixelBox& box, uint64_t hash);
    /// The rectangles whose pixels may differ from the last frame's (all of the picture on the first
    /// frame, after a change of size or after Forget), and the frame becomes the last one.
    const std::vector<PixelBox>& Finish();
    /// The picture's pixels are no longer the last frame's: the next frame is drawn whole.
    void Forget() { known_ = false; }

private:
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    bool known_ = false;  // last_ holds the tiles of the pixels in the picture
    std::vector<uint64_t> tiles_, last_;
    std::vector<PixelBox> regions_;
};

/// Hashing for the tiles: `h` with the 64-bit word `w` folded in.
inline uint64_t HashMix(uint64_t h, uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

}  // namespace engine
