#pragma once
// The scene's effect pools and the effects they lend. Every effect is drawn by particles and plays
// afresh each time its object is activated; all but the fight cloud and the blast ring end through
// DestroyVFX.
//
//   "EffectPools"
//     "PoolingVfxEat"     eat bursts ("EatBurst") and the fight cloud ("FightCloud")
//     "PoolingFishSoul"   souls of fish killed by damage ("FishSoul")
//     "PoolingPoint"      floating gain labels ("Point") and slash marks ("Slash")
//     "PoolingRipples"    ripples at a new touch target ("Ripple")
//     "PoolingBlast"      blast rings of exploding bombs
// The pearls that fly to the pearl counter have their pool (PoolingPearls) on the HUD's canvas.
#include <memory>

#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace reefbite {

/// How many of each effect the scene keeps.
struct EffectPoolSizes {
    int eat = 6;
    int fishSoul = 6;
    int point = 6;
    int ripple = 4;
    int blast = 4;
};

class EffectPools {
public:
    /// Builds the pools under a new "EffectPools" object of `scene` and fills them; each publishes
    /// its `instance`.
    static engine::GameObject* Create(engine::Scene& scene, const EffectPoolSizes& sizes = {});

    static std::shared_ptr<engine::Template> EatBurst();
    static std::shared_ptr<engine::Template> FightCloud();
    static std::shared_ptr<engine::Template> FishSoul();
    static std::shared_ptr<engine::Template> PointLabel();
    static std::shared_ptr<engine::Template> Slash();
    static std::shared_ptr<engine::Template> Ripple();
};

}  // namespace reefbite
