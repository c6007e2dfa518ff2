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
    /// What the HUD covers along the top of the screen, in canvas units of the 1920-unit height the
    /// HUD is laid out on (it scales with the screen's height up to 1:2, so these are the largest
    /// fractions any screen shows): the buttons and the level label in every level, down to the
    /// hunger bar and its icon in levels with hunger. A label needs a little water between it and a
    /// strip to read apart from it.
    struct HudStrip {
        const char* what;
        float bottom;  ///< canvas units from the top edge
    };
    static constexpr HudStrip BUTTONS_STRIP{"the buttons and the level label", 168.0f};
    static constexpr HudStrip HUNGER_STRIP{"the hunger bar", 311.0f};
    static constexpr float CANVAS_HEIGHT = 1920.0f;
    static constexpr float STRIP_CLEARANCE = 16.0f;
    /// The strips along the top the HUD shows in `mode`, top down.
    static std::vector<HudStrip> TopStrips(Mode mode);
    /// The lowest of them: what a fish too high up is under.
    static HudStrip LowestTopStrip(Mode mode);
    /// The banner ad along the bottom (150 of 1920 canvas units).
    static constexpr float BOTTOM_BANNER = 150.0f / 1920.0f;
    /// A fish's art at scale 1, around its position: its body is about 2.4 units long and 1.4 tall, and
    /// its points label sits 0.9 above it, about 0.5 tall.
    static constexpr float FISH_HALF_LENGTH = 1.2f;
    static constexpr float FISH_BOTTOM = 0.7f;
    static constexpr float FISH_LABEL_TOP = 1.15f;
    static constexpr float FISH_LABEL_BOTTOM = 0.65f;
    /// Each digit of a points label is about this wide at scale 1.
    static constexpr float LABEL_DIGIT_WIDTH = 0.34f;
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
        bool Overlaps(const Box& b) const {
            return b.minX < maxX - 1e-4f && b.maxX > minX + 1e-4f && b.minY < maxY - 1e-4f &&
                   b.maxY > minY + 1e-4f;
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
    /// The positions of the layers' groups, in layer order.
    static std::vector<engine::Vec2> LayerGroups(const LevelData& level);
    /// The camera per layer from the positions of the layers' groups.
    static std::vector<engine::Vec2> CameraPerLayer(const std::vector<engine::Vec2>& groups);
    /// The fewest points the player can have when layer `c` opens: its start plus every fish of the
    /// earlier layers that it must eat (those no lightning scroll can strike instead).
    static int FewestPointsAt(const LevelData& level, size_t c);

    /// What the screen shows clear of the HUD with the camera at `cam`, zoomed for `playerPoints`.
    static Box Visible(const LevelData& level, engine::Vec2 cam, int playerPoints);
    /// The room a placed entity takes on screen (fish: body and label at its points; items: sprite and
    /// label), around its world position.
    static Box Extent(const LevelData& level, const EntityData& e, engine::Vec2 world);
    /// The room a fish's points label takes on screen, around the fish's world position, with the
    /// player's text size (`textScale` grows the label about its middle).
    static Box FishLabel(const LevelData& level, const FishData& f, engine::Vec2 world, float textScale = 1);
    /// The room the player's fish takes at `world` with `points`.
    static Box PlayerExtent(const LevelData& level, engine::Vec2 world, int points);

    /// A fish's drawn body as the ellipse inside its art's bounds: centre, half axes along the fish's
    /// length and height, and the angle it is turned by (degrees; 180 faces left, as the game mirrors
    /// a fish turned that way rather than turning it upside down).
    struct Body {
        engine::Vec2 centre, half;
        float angle = 0;
        bool Contains(engine::Vec2 p) const;
        /// Whether two bodies overlap (they may touch).
        bool Overlaps(const Body& other) const;
        /// How much further apart, along the line between their centres, two bodies must stand to
        /// overlap no more; 0 when they do not overlap.
        float Overlap(const Body& other) const;
    };
    /// The art bounds a fish with skin `skinNum` may be drawn with at scale 1 in skeleton space (the
    /// fish facing +x): the species' own, or for a random skin (-1) the mean of every species' bounds.
    static engine::Rect ArtBounds(int skinNum);
    /// The drawn body of a placed fish at `world`, at its scale and grown for its points.
    static Body FishBody(const LevelData& level, const FishData& f, engine::Vec2 world);
    /// The drawn body of the player's fish at the start (its skin is the player's choice: any species).
    static Body PlayerBody(const LevelData& level);
};

}  // namespace reefbite
