#pragma once
// What the player sees of a level file, worked out from the file alone: where the stay camera stands
// while each layer is played (it pans by the displacement between two layers' groups, and not into
// the last layer), how far it has zoomed out for the player's points, which strips the HUD covers,
// and how much room a fish, its points label or an item takes. levelcheck and the stay-level solver
// use it; the numbers follow the game's camera, HUD layout and art.
#include <vector>

#include "engine/core/Math.h"
#include "game/play/LevelData.h"

namespace reefbite {

class StayView {
public:
    /// The camera's half height at zoom 1 and the screen the levels are laid out for (9:16 portrait).
    static constexpr float HALF_HEIGHT = 5;
    static constexpr float ASPECT = 9.0f / 16.0f;
    /// Per size step passed: the camera zooms out by ZOOM_PER_STEP, fish grow by GROWTH_PER_STEP.
    static constexpr float ZOOM_PER_STEP = 1.075f;
    static constexpr float GROWTH_PER_STEP = 1.15f;
    /// Screen fractions the HUD covers: the buttons and level label along the top (168 of 1920 canvas
    /// units), down to the hunger bar when a level has one (308), and the banner ad at the bottom (150).
    static constexpr float TOP_BUTTONS = 168.0f / 1920.0f;
    static constexpr float TOP_HUNGER = 308.0f / 1920.0f;
    static constexpr float BOTTOM_BANNER = 150.0f / 1920.0f;
    /// A fish's art at scale 1, around its position: its body is about 2.4 units long and 1.4 tall, and
    /// its points label sits 0.9 above it, about 0.5 tall.
    static constexpr float FISH_HALF_LENGTH = 1.2f;
    static constexpr float FISH_BOTTOM = 0.7f;
    static constexpr float FISH_LABEL_TOP = 1.15f;
    /// An item's art (items do not scale): a 1-unit sprite with its value label below it.
    static constexpr float ITEM_HALF_WIDTH = 0.5f;
    static constexpr float ITEM_TOP = 0.5f;
    static constexpr float ITEM_BOTTOM = 0.85f;
    /// Trigger radii at scale 1 (fish grow theirs with their size steps).
    static constexpr float FISH_RADIUS = 0.5f;
    static constexpr float ITEM_RADIUS = 0.35f;

    struct Box {
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool Contains(const Box& b) const {
            return b.minX >= minX - 1e-4f && b.maxX <= maxX + 1e-4f && b.minY >= minY - 1e-4f &&
                   b.maxY <= maxY + 1e-4f;
        }
    };

    /// Size steps passed with `points` on `table` (entries reached, in order).
    static int Steps(const std::vector<int>& table, int points);
    /// The table fish of this level grow by: its own when it sets one (isSetEvolve), else the default.
    static const std::vector<int>& PointTable(const LevelData& level);
    static float Growth(const LevelData& level, int points);
    static float CameraHalfHeight(const LevelData& level, int playerPoints);

    /// Camera centre while layer `c` is current, for every layer (index = layer).
    static std::vector<engine::Vec2> CameraPerLayer(const LevelData& level);
    /// The fewest points the player can have when layer `c` opens: its start plus every fish of the
    /// earlier layers that it must eat (those no lightning scroll can strike instead).
    static int FewestPointsAt(const LevelData& level, size_t c);

    /// What the screen shows clear of the HUD with the camera at `cam`, zoomed for `playerPoints`.
    static Box Visible(const LevelData& level, engine::Vec2 cam, int playerPoints);
    /// The room a placed entity takes on screen (fish: body and label at its points; items: sprite and
    /// label), around its world position.
    static Box Extent(const LevelData& level, const EntityData& e, engine::Vec2 world);
    /// The room the player's fish takes at `world` with `points`.
    static Box PlayerExtent(const LevelData& level, engine::Vec2 world, int points);
};

}  // namespace reefbite
