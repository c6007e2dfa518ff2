/*
 * Folds item hashes into the tiles they touch and compares the results with the previous frame's
 * to find what to redraw. A frame calls Begin, then Add in drawing order, then Finish, which keeps
 * this frame's hashes for the next comparison. The returned regions live in a reused vector, so
 * they hold only until the next Finish.
 */
#include "engine/render/ChangedRegions.h"

#include <algorithm>

namespace engine {

void ChangedRegions::Begin(int width, int height, uint64_t background) {
    // Compares pixels, not tile counts: widths 100 and 120 both give 2 columns, yet the old
    // picture no longer fits.
    if (width != width_ || height != height_) known_ = false;
    width_ = width;
    height_ = height;
    columns_ = (width + kTileWidth - 1) / kTileWidth;
    rows_ = (height + kTileHeight - 1) / kTileHeight;
    tiles_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), HashMix(0, background));
}

void ChangedRegions::Add(const PixelBox& box, uint64_t hash) {
    const int x0 = std::max(0, box.x0), y0 = std::max(0, box.y0);
    const int x1 = std::min(width_, box.x1), y1 = std::min(height_, box.y1);
    if (x0 >= x1 || y0 >= y1) return;  // it draws nothing
    for (int ty = y0 / kTileHeight; ty <= (y1 - 1) / kTileHeight; ++ty) {
        uint64_t* row = tiles_.data() + static_cast<size_t>(ty) * static_cast<size_t>(columns_);
        // The box's end is exclusive, hence x1 - 1: a box from 0 to 64 touches only column 0.
        for (int tx = x0 / kTileWidth; tx <= (x1 - 1) / kTileWidth; ++tx) row[tx] = HashMix(row[tx], hash);
    }
}

const std::vector<PixelBox>& ChangedRegions::Finish() {
    regions_.clear();
    const bool all = !known_ || last_.size() != tiles_.size();
    size_t open = 0;  // regions_[open..] are the previous row's runs, which this row may extend
    for (int ty = 0; ty < rows_; ++ty) {
        const int y0 = ty * kTileHeight, y1 = std::min(height_, y0 + kTileHeight);
        const size_t rowStart = regions_.size();
        const size_t at = static_cast<size_t>(ty) * static_cast<size_t>(columns_);
        for (int tx = 0; tx < columns_;) {
            if (!all && tiles_[at + static_cast<size_t>(tx)] == last_[at + static_cast<size_t>(tx)]) {
                ++tx;
                continue;
            }
            int end = tx + 1;
            while (end < columns_ &&
                   (all || tiles_[at + static_cast<size_t>(end)] != last_[at + static_cast<size_t>(end)]))
                ++end;
            regions_.push_back({tx * kTileWidth, y0, std::min(width_, end * kTileWidth), y1});
            tx = end;
        }
        // The same runs as the row above: those regions grow down by this row instead.
        const size_t previous = rowStart - open, mine = regions_.size() - rowStart;
        // In a 100 x 70 picture with column 1 changed in the first two rows, {64, 0, 100, 32}
        // grows to y1 = 64 and the second row's own run is dropped. A row without changes has no
        // runs, so it ends the merging and regions never span it.
        bool same = previous == mine && mine > 0;
        for (size_t i = 0; same && i < mine; ++i)
            same = regions_[open + i].x0 == regions_[rowStart + i].x0 &&
                   regions_[open + i].x1 == regions_[rowStart + i].x1;
        if (same) {
            for (size_t i = 0; i < mine; ++i) regions_[open + i].y1 = y1;
            regions_.resize(rowStart);
        } else {
            open = rowStart;
        }
    }
    last_.swap(tiles_);
    known_ = true;
    return regions_;
}

}  // namespace engine
