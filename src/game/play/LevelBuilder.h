#pragma once
// Turns a level file's plain data into a level template: the tree that Init instantiates. The tree is
//
//   "Level"            LevelManager (the level's definition)
//     "Background"     only when the file has one; its first child is the level's own picture
//     "CameraZone"     tag "CameraZone": the area the camera shows (fish leaving it go back to their
//                      pool); its "Edges" child frames it on the layer "CameraZone" for ray casts
//     "PlayZone"       edge colliders on the layer "PlayZone" that stop a touch target
//     "Layers"         "Layer i" children, each with an "Enemies" group and an optional "Limit"
//     "Player"         the player fish
//     "Boss"           the boss of a Boss level, with its Indicator; "BossTarget" beside it
//     "Pearls"         the pearl parent
//     "Hazards"        poison clouds and bombs
//     "Spawners"       fish lanes (PoolingEnemy) and the item, scroll and bomb spawner places
//
// Components on a subtree reference their children (a fish's "Body" and "TextPoint", ...); Wire sets
// those references on a freshly built tree before any hook runs, and every template built here does
// so through its links.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/play/LevelData.h"

namespace reefbite {

/// What a placed object was in the level file: its entity id (empty when none), its kind ("fish",
/// "boost", "pearl", ...) and the layer that holds it. Tools, scripts and the state dump find level
/// objects through it; items use its layer until they have their own components.
class LevelEntity : public engine::Component {
public:
    std::string id;
    std::string kind;
    int layer = 0;
};

class LevelBuilder {
public:
    /// Physics layers the level uses by name.
    static constexpr int PLAY_ZONE_LAYER = 8;
    static constexpr int CAMERA_ZONE_LAYER = 9;
    /// Gives the level's physics layers their names (idempotent).
    static void EnsureLayers();

    /// The whole level template.
    static std::shared_ptr<engine::Template> Build(const LevelData& data);
    /// A fish object: tag "Enemy", trigger collider, "Body" and "TextPoint" children and the Enemy.
    static std::shared_ptr<engine::Template> FishTemplate(const FishData& fish);
    /// The fish a spawner lane pools, at the lane's scale (points and look are set at each spawn).
    static std::shared_ptr<engine::Template> PooledFishTemplate(float scale = 1);
    static std::shared_ptr<engine::Template> PlayerTemplate(const PlayerData& player);
    /// Backgrounds draw behind everything else on the "Default" sorting layer.
    static constexpr int BACKGROUND_ORDER = -1000;
    /// A background picture for map theme `data.theme`, named "Picture {theme}", `size` world units
    /// across (the art's default size for the level direction when not given).
    static std::shared_ptr<engine::Template> BackgroundPicture(
        const BackgroundData& data, BackgroundType type, std::optional<engine::Vec2> size = std::nullopt);
    /// The size of the picture behind a level whose camera zone is `zoneSize`: the zone and a margin.
    /// Around every picture lies the sea's skirt, far wider than any view of the camera, so a zoom
    /// past the zone or a wide window never shows the empty clear colour.
    static engine::Vec2 BackgroundSize(engine::Vec2 zoneSize) { return zoneSize + engine::Vec2{4, 4}; }
    /// How far the skirt reaches past each side of the picture, world units.
    static constexpr float BACKGROUND_SKIRT = 40;
    /// A trail, named after the catalogue's trail name.
    static std::shared_ptr<engine::Template> TrailTemplate(const std::string& name);

    /// Sets the child references of every fish, player, boss and level manager under `root`.
    static void Wire(engine::GameObject& root);
};

}  // namespace reefbite
