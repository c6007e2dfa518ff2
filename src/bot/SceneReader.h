#pragma once
// Reads the live level into a SceneView: the player's fish, every active fish, item and hazard the
// player can see (what the camera shows, a little beyond it), the play state and the goal. It
// remembers where each thing was on the frames before, so things carry the velocity they have been
// swimming or drifting at.
#include <unordered_map>

#include "bot/SceneView.h"

namespace engine {
class GameObject;
}

namespace reefbite {
class GameManager;
}

namespace reefbite::bot {

class SceneReader {
public:
    /// Reads the scene as it stands; `view.ready` is false when no level is live.
    SceneView Read();

private:
    struct Track {
        engine::Vec2 pos;
        engine::Vec2 vel;
        long long frame = -1;
    };
    engine::Vec2 Velocity(const engine::GameObject* key, engine::Vec2 pos);
    /// Stay levels: the size-step table, the seconds each layer takes to open, the hunger bar.
    static void ReadStayRules(SceneView& v, const GameManager& gm);

    // Looked up by object, never iterated, so the order of the view is the scene's order.
    std::unordered_map<const engine::GameObject*, Track> tracks_;
    long long frame_ = 0;
};

}  // namespace reefbite::bot
