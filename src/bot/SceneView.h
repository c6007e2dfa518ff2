#pragma once
// What the autoplay bot sees of a level: the player's fish, the fish, items and hazards on screen
// (with the velocity each has shown over the last frames), the play state and the goal. The
// planners decide from this alone, so they can be tried on small hand-made views.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/play/LevelData.h"

namespace reefbite::bot {

enum class ThingKind { Fish, Boss, Boost, Decrease, Pearl, Scroll, Bomb, Poison };

struct Thing {
    ThingKind kind = ThingKind::Fish;
    engine::Vec2 pos;
    engine::Vec2 vel;     ///< world units per second, as seen over the last frames
    float radius = 0.5f;  ///< contact radius (bombs: the blast body; poison: see `half`)
    engine::Vec2 half;    ///< poison: half extents of its box
    int point = 0;        ///< fish points; pearls: pearls; poison: damage per second
    int step = 0;         ///< fish size step (survival compares these)
    int layer = 0;        ///< stay levels: the layer that holds a placed thing
    int coef = 0;         ///< boost and decrease coefficient
    int op = 0;           ///< BoostType / DecreaseType / ScrollType as a number
    bool placed = false;  ///< placed in a stay layer (not spawned)
    /// A black scroll: the fish it strikes (indices into the view's things) and the points it takes.
    std::vector<std::pair<int, int>> strikes;
    /// A red or blue scroll: the power it gives.
    ScrollPowerData power;
};

struct PlayerView {
    engine::Vec2 pos;
    engine::Vec2 target;  ///< where the fish is travelling to
    float radius = 0.5f;
    float speed = 2;
    int point = 0;
    int step = 0;
    bool moving = false;
    bool shielded = false;
    bool carnage = false;
    /// What is left of a shield or rage: fish to eat, or -1 when it runs on seconds (then `powerTime`).
    int powerTurns = 0;
    float powerTime = 0;
};

struct SceneView {
    bool ready = false;    ///< a level with a player fish is live
    bool playing = false;  ///< input is taken (no pan, fight or dialog in the way)
    bool won = false;
    bool lost = false;
    bool survival = false;
    Mode mode = Mode::Stay;
    MiniMode goal = MiniMode::Classic1;
    int curLayer = 0;
    int layerCount = 0;
    PlayerView player;
    /// Stay levels: the size-step table fish grow by, the seconds each layer takes to open (its pan
    /// and chain break; index = layer), and the hunger bar (its length, and the seconds it has run).
    std::vector<int> pointTable = DEFAULT_POINT_SCALE;
    std::vector<float> pans;
    float hungerTime = 30;
    float hungry = 0;
    std::vector<Thing> things;
    /// What the camera shows, in world units.
    engine::Rect view{{0, 0}, {10, 17.8f}};
    /// Where the fish may go (move levels): the camera zone, or the view when there is none.
    engine::Rect zone{{0, 0}, {10, 17.8f}};
    /// Survival: the joystick keeps the fish inside this part of the view (fractions of it).
    engine::Vec2 viewportMin{0, 0}, viewportMax{1, 1};
};

/// Whether the player's fish eats `fish` on contact: points decide in the normal game, size steps
/// (equal ones included) in survival; a carnage scroll beats every fish.
inline bool CanEat(const PlayerView& p, const Thing& fish, bool survival) {
    if (p.carnage) return true;
    return survival ? fish.step <= p.step : fish.point < p.point;
}

inline bool IsFish(ThingKind k) {
    return k == ThingKind::Fish || k == ThingKind::Boss;
}

}  // namespace reefbite::bot
