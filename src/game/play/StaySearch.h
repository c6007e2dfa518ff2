#pragma once
// The search over the order of taps of a stay level, played out as the game plays them. Each tap
// dashes the player's fish in a straight line to a fish or item of the open layer (or an item left on
// an earlier one), touching whatever lies on the way; fish smaller than the player are eaten, others
// eat it; boosts, decreases and scrolls act as in play; a layer opens when the one before it has no
// fish left (after its pan, and its chain break); hunger empties between bites; poison drains points.
// It works on a board: the pieces and the player as they stand, made from a level file (levelcheck's
// proof) or from what the autoplay bot sees of a live level (its plan), so both play by one set of rules.
// Positions already found lost are remembered, so every level is settled in well under a second.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/play/LevelData.h"

namespace reefbite {

enum class StayPieceKind { Fish, Boost, Decrease, Pearl, Scroll, Bomb, Poison };
enum class StayPower { None, Rage, Shield };

struct StayPiece {
    StayPieceKind kind = StayPieceKind::Fish;
    /// The layer that holds it; -1: a hazard of the level, never tapped.
    int layer = 0;
    engine::Vec2 pos;
    /// How messages name it.
    std::string name;
    /// Fish: its points; pearl: the pearls it gives.
    int point = 0;
    /// Contact radius: fish at no size step passed (it grows with their steps), items as they are.
    float reach = 0.35f;
    /// Boost and decrease: the type (BoostType / DecreaseType) and coefficient; a mutant effect holds
    /// the fish still while it plays.
    int op = 0;
    int coef = 0;
    bool mutant = false;
    /// Scroll: its type, and the power a red or blue one gives.
    ScrollType scroll = ScrollType::Black;
    ScrollPowerData power;
    /// Fish: the black scrolls that strike it (piece index) and the points each takes.
    std::vector<std::pair<int, int>> struckBy;
    /// Poison: the size of its box and the points it takes a second.
    engine::Vec2 size;
    int damage = 0;
};

struct StayBoard {
    Mode mode = Mode::Stay;
    int layerCount = 0;
    /// Seconds the game takes to open each layer (its pan and chain break); index = layer.
    std::vector<float> pans;
    float hungerTime = 30;
    /// The size-step table fish grow by.
    std::vector<int> pointTable = DEFAULT_POINT_SCALE;
    // The player's fish as it stands.
    engine::Vec2 start;
    int points = 5;
    float speed = 2;
    /// Contact radius at no size step passed.
    float reach = 0.5f;
    StayPower power = StayPower::None;
    /// A power counted in fish; -1 when counted in seconds (then `powerTime` is left).
    int turns = 0;
    float powerTime = 0;
    /// Seconds since the last bite (hunger levels).
    float hungry = 0;
    std::vector<StayPiece> pieces;
};

struct StayPlan {
    bool winnable = false;
    /// The taps (piece indices) of the winning order, or of the order that gets furthest when none wins.
    std::vector<int> taps;
    /// Why no order wins, when none does.
    std::string reason;
    /// Positions the search looked at.
    size_t positions = 0;
    /// Pearls the taps pick up, and the points the fish has after them.
    int pearls = 0;
    int points = 0;
};

class StaySearch {
public:
    /// Seconds a player takes to see and tap the next target; counted against hunger and timed powers.
    static constexpr float TAP_TIME = 0.3f;
    /// Most pieces a board may hold.
    static constexpr size_t MAX_PIECES = 128;

    struct Options {
        /// The search stops (and says so) after this many positions.
        size_t maxPositions = 1000000;
        /// Keep looking, within the positions, for a winning order that picks up more pearls (then
        /// ends with more points) instead of taking the first one found.
        bool collectPearls = false;
    };

    static StayPlan Run(const StayBoard& board, const Options& options);
    /// Seconds each layer takes to open (the camera's pan into it, and its chain break in a chained
    /// level; index = layer), from the positions of the layers' groups.
    static std::vector<float> OpenSeconds(const std::vector<engine::Vec2>& groups, bool chains);
    /// The contact radius of a piece whose fish has `points`, on `board`.
    static float Radius(const StayBoard& board, const StayPiece& piece, int points);
};

}  // namespace reefbite
