#pragma once
// Reads the live level into a SceneView: the player's fish, every active fish, item and hazard the
// player can see (what the camera shows, a little beyond it), the play state and the goal. It
// remembers where each thing was on the frames before, so things carry the velocity they have been
// swimming or drifting at. Fish and items keep lists of themselves (engine::Listed), so a frame's
// read walks those and never the scene's tree of sea, reef and UI; only the places of their own
// objects in the tree are looked up, to keep the order a walk of the tree gives.
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bot/SceneView.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace reefbite {
class BombItem;
class Enemy;
class GameManager;
class MagicScrollItem;
class PearlItem;
class PlayerController;
class PoisonItem;
}  // namespace reefbite

namespace reefbite::bot {

class SceneReader {
public:
    /// Reads the scene as it stands; `view.ready` is false when no level is live.
    SceneView Read();

private:
    /// What the player can see this frame, and what has been read so far.
    struct Seen {
        engine::Rect view;
        bool stay = false;  ///< stay levels show the whole level
        bool lightOn = false;
        engine::Vec2 lit;
        float litRadius = 0;
        bool bossMarked = false;
        std::vector<const engine::GameObject*> objectOf;                   ///< the object of each thing read
        std::vector<std::pair<size_t, const MagicScrollItem*>> lightning;  ///< black scrolls read
        /// Near the screen (and in the light at night), or anywhere in a stay level.
        bool Sees(engine::Vec2 pos) const;
    };
    struct Track {
        engine::Vec2 pos;
        engine::Vec2 vel;
        long long frame = -1;
    };
    engine::Vec2 Velocity(const engine::GameObject* key, engine::Vec2 pos);
    void Add(SceneView& v, Seen& seen, Thing t, const engine::GameObject& g);

    // One reader for each part of the view, in the order they fill it.
    static void ReadPlay(SceneView& v, const GameManager& gm, const PlayerController& pc);
    static void ReadPlayer(PlayerView& p, const PlayerController& pc);
    static void ReadCamera(SceneView& v, const GameManager& gm);
    /// Stay levels: the size-step table, the seconds each layer takes to open, the hunger bar.
    static void ReadStayRules(SceneView& v, const GameManager& gm);
    static Seen Sight(const SceneView& v);
    // One reader for each kind of thing, given those of one root of the scene.
    template <class T>
    using Things = std::span<const T* const>;
    void ReadFish(SceneView& v, Seen& seen, const GameManager& gm, Things<Enemy> fish);
    /// Boosts and decreases: a coefficient and an operation.
    template <class Item, class Op>
    void ReadCoefItems(SceneView& v, Seen& seen, Things<Item> items, ThingKind kind, Op Item::*op);
    void ReadPearls(SceneView& v, Seen& seen, Things<PearlItem> pearls);
    /// Also what is left of the power of a scroll already taken.
    void ReadScrolls(SceneView& v, Seen& seen, Things<MagicScrollItem> scrolls);
    void ReadBombs(SceneView& v, Seen& seen, Things<BombItem> bombs);
    void ReadPoison(SceneView& v, Seen& seen, Things<PoisonItem> clouds);
    /// What each black scroll read strikes, by the things the fish are.
    static void ReadStrikes(SceneView& v, const Seen& seen);

    // Looked up by object, never iterated, so the order of the view is the scene's order.
    std::unordered_map<const engine::GameObject*, Track> tracks_;
    long long frame_ = 0;
};

}  // namespace reefbite::bot
