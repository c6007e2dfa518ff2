#pragma once
// Templates of the hazards and magic scrolls, as the level builder places them and the spawners and
// effect pools fill their pools with them:
//
//   "Poison"       PoisonItem, box trigger, the cloud drawn over the box
//   "Bomb"         BombItem, circle trigger, the bomb's look
//     "Boundary"   BombBoundary, tag "BombBoundary", a wider circle trigger, the slow-motion zone's look
//     "Explosion"  the explosion particles (inactive until it explodes)
//   "MagicScroll"  MagicScrollItem, circle trigger
//     "Icon"       the scroll's icon
//     "Glow*"      one glow per type, shown for the scroll's type
//   chain          BreakChain on a limit's "Chain" object, whose children are the links
//   "BlastRing"    BlastWave and its line renderer
//   "Lightning"    a bolt of a black scroll's strike, "LightBall" the glow of its charge
//   spawners       PoolingBomb / PoolingScroll on a level's "BombSpawner i" / "ScrollSpawner i"
#include <memory>

#include "engine/core/Template.h"
#include "game/play/LevelData.h"

namespace engine {
class GameObject;
}

namespace reefbite {

class HazardTemplates {
public:
    static constexpr float BOMB_RADIUS = 0.35f;
    /// Radius of a bomb's slow-motion zone.
    static constexpr float BOUNDARY_RADIUS = 1.4f;
    /// The bomb draws at this order of the "Player" sorting layer, above the fish's points labels.
    static constexpr int BOMB_ORDER = 20;
    static constexpr float SCROLL_RADIUS = 0.35f;

    static std::shared_ptr<engine::Template> Poison(const PoisonData& data);
    static std::shared_ptr<engine::Template> Bomb(const BombData& data);
    /// A scroll; the fish its lightning strikes are found by entity id when the level is wired.
    static std::shared_ptr<engine::Template> Scroll(const ScrollData& data);
    /// Makes a limit's chain object (whose children are the links) a breakable chain.
    static void AddChain(engine::Template& chain);
    /// The ring the blast pool lends to exploding bombs.
    static std::shared_ptr<engine::Template> BlastRing();
    /// A bolt of the black scroll's lightning: 2 units long along its y axis, centred.
    static std::shared_ptr<engine::Template> LightningBolt();
    /// The glow on a black scroll while its lightning charges.
    static std::shared_ptr<engine::Template> LightBall();
    /// The looks of the player fish's powers on its "Shield" (the shield bubble) and "VfxCarnage" (the
    /// red rage aura) children; other templates are left as they are.
    static void AddPowerLook(engine::Template& child);
    /// Puts the spawner on a level's spawner place.
    static void AddBombSpawner(engine::Template& place, const BombSpawnerData& data);
    static void AddScrollSpawner(engine::Template& place, const ScrollSpawnerData& data);

    /// On a built level: every black scroll finds the fish it strikes by their entity ids, and the
    /// level manager lists the bomb and scroll spawners.
    static void Wire(engine::GameObject& level);
};

}  // namespace reefbite
