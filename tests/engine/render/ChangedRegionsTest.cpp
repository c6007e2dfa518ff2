/*
 * Feeds ChangedRegions made-up frames and checks which boxes it wants drawn again. A frame is
 * Begin with size and background, Add for each item from back to front, then Finish, which
 * compares it with the frame before. The object carries that last frame from call to call, so a
 * test needs one frame first to compare against. Boxes are made of tiles, cut to the picture, and
 * changed neighbours along a row or column are expected as one box.
 */
#include "engine/render/ChangedRegions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

constexpr int W = ChangedRegions::kTileWidth, H = ChangedRegions::kTileHeight;

// Stands for one drawn thing. A new hash at the same box means it looks different; the same hash
// at another box means it moved.
struct Item {
    PixelBox box;
    uint64_t hash;
};

std::vector<PixelBox> Frame(ChangedRegions& changes, const std::vector<Item>& items, int width = 4 * W,
                            int height = 3 * H, uint64_t background = 1) {
    changes.Begin(width, height, background);
    for (const Item& i : items) changes.Add(i.box, i.hash);
    return changes.Finish();
}

bool Same(const PixelBox& a, const PixelBox& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

// Each case starts from the same last frame: a backdrop over everything, a small item in tile (1, 1)
// and a wide one along the bottom row of tiles.
TEST(ChangedRegions, OnlyTheTilesWhoseItemsChangedAreDrawnAgain) {
    // Right and bottom ends are exclusive, so the backdrop's 4 * W by 3 * H is exactly the default
    // picture of `Frame`.
    const Item backdrop{{0, 0, 4 * W, 3 * H}, 10}, small{{W + 5, H + 3, W + 20, H + 9}, 20},
        wide{{3, 2 * H + 1, 4 * W - 3, 3 * H - 1}, 30};
    struct Case {
        const char* what;
        std::vector<Item> items;
        std::vector<PixelBox> expected;
    };
    // A moved item changes both the tile it left and the one it entered, here (1, 1) and (2, 1),
    // joined into W to 3 * W. Drawing order counts only inside a shared tile: small and backdrop
    // swapped redraw tile (1, 1), while small and wide swapped redraw nothing.
    const Case cases[] = {
        {"the same frame", {backdrop, small, wide}, {}},
        {"the small item changed", {backdrop, {small.box, 21}, wide}, {{W, H, 2 * W, 2 * H}}},
        {"it moved into the next tile",
         {backdrop, {{2 * W + 5, H + 3, 2 * W + 20, H + 9}, 20}, wide},
         {{W, H, 3 * W, 2 * H}}},
        {"it grew into the row below",
         {backdrop, {{W + 5, H + 3, W + 20, 2 * H + 4}, 22}, wide},
         {{W, H, 2 * W, 3 * H}}},
        {"it is gone", {backdrop, wide}, {{W, H, 2 * W, 2 * H}}},
        {"the small item under the backdrop", {small, backdrop, wide}, {{W, H, 2 * W, 2 * H}}},
        {"two items that share no tile swapped", {backdrop, wide, small}, {}},
        {"the wide one changed: its row", {backdrop, small, {wide.box, 31}}, {{0, 2 * H, 4 * W, 3 * H}}},
        {"two tiles apart in a row",
         {backdrop, small, wide, {{5, 5, 6, 6}, 40}, {{3 * W + 5, 5, 3 * W + 6, 6}, 41}},
         {{0, 0, W, H}, {3 * W, 0, 4 * W, H}}},
        {"the backdrop changed: all", {{backdrop.box, 11}, small, wide}, {{0, 0, 4 * W, 3 * H}}},
        {"an item off the picture", {backdrop, small, wide, {{-50, -50, -10, -10}, 50}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangedRegions changes;
        const std::vector<PixelBox> first = Frame(changes, {backdrop, small, wide});
        ASSERT_EQ(first.size(), 1u) << "the first frame is drawn whole";
        EXPECT_TRUE(Same(first[0], {0, 0, 4 * W, 3 * H}));
        const std::vector<PixelBox> got = Frame(changes, c.items);
        // Stops here on a mismatch, so the loop can't index past `expected`.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(Same(got[i], c.expected[i])) << "region " << i << ": " << got[i].x0 << ","
                                                     << got[i].y0 << "-" << got[i].x1 << "," << got[i].y1;
    }
}

TEST(ChangedRegions, ANewSizeABackgroundOrForgettingDrawsAllOfThePicture) {
    ChangedRegions changes;
    const std::vector<Item> items{{{0, 0, 10, 10}, 1}};
    Frame(changes, items);
    EXPECT_TRUE(Frame(changes, items).empty());
    // A size that is no multiple of the tiles: the last tiles are cut to it.
    std::vector<PixelBox> got = Frame(changes, items, 4 * W + 7, 2 * H + 3);
    // The items are the same as before, so the new size alone must bring back the whole picture,
    // as one box.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(Same(got[0], {0, 0, 4 * W + 7, 2 * H + 3}));
    got = Frame(changes, items, 4 * W + 7, 2 * H + 3, 2);
    ASSERT_EQ(got.size(), 1u) << "another background";
    changes.Forget();
    EXPECT_EQ(Frame(changes, items, 4 * W + 7, 2 * H + 3, 2).size(), 1u) << "forgotten";
}

}  // namespace
