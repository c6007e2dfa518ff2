/*
 * Describes the scene's short-lived effects as templates and builds the pools that lend them out.
 * The particle effects share one helper that lays down common defaults and then lets the effect's
 * own lambda override them; the text label is put together separately. Create makes a root object
 * and hangs the pool objects under it, giving a pool its template and size while it is still
 * inactive, because waking is what fills it.
 */
#include "game/items/EffectPools.h"

#include <functional>
#include <string>

#include "art/ItemArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "game/items/DestroyVFX.h"
#include "game/items/HazardTemplates.h"
#include "game/items/PoolingBlast.h"
#include "game/items/PoolingFishSoul.h"
#include "game/items/PoolingLightning.h"
#include "game/items/PoolingPoint.h"
#include "game/items/PoolingRipples.h"
#include "game/items/PoolingVfxEat.h"

namespace reefbite {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Template;

namespace {

/// Effects draw over the fish.
constexpr const char* EFFECT_LAYER = "Player";
constexpr int EFFECT_ORDER = 20;

// Keeps the colour and changes just the alpha, so a gradient that ends here fades out without
// shifting hue.
Color Clear(Color c) {
    return c.WithAlpha(0);
}

/// An effect that plays `configure`d particles once from each activation and ends through DestroyVFX.
std::shared_ptr<Template> Effect(const std::string& name, const std::string& art, bool ends,
                                 std::function<void(ParticleSystem&)> configure) {
    auto t = std::make_shared<Template>(name);
    // `art` and `configure` are captured by value because the template keeps this lambda and uses
    // it after the function has returned.
    t->Add<ParticleSystem>([art, configure](ParticleSystem& p) {
        p.particleMesh = ItemArt::Mesh(art);
        p.loop = false;
        p.duration = 1;
        p.rateOverTime = 0;
        p.startSpeed = 0;
        p.SetSortingLayer(EFFECT_LAYER);
        p.sortingOrder = EFFECT_ORDER;
        // Runs last so that an effect can replace the defaults above: the fight cloud turns
        // looping on, and the ripple moves to another sorting layer.
        configure(p);
    });
    // The wait counts from activation, so an effect has to be over within DestroyVFX::LIFETIME,
    // 2.5 seconds, or it is cut off. The longest one here, the soul, lives 2.0.
    if (ends) t->Add<DestroyVFX>();
    return t;
}

// Creates a pool object under `parent` and wakes it once it is complete. `more` sets what is
// particular to one kind of pool, such as a second template, and has to run before the final
// SetActive for the pool to find it on waking.
template <class Pool>
Pool* AddPool(GameObject& parent, const std::string& name, std::shared_ptr<const Template> t, int amount,
              const std::function<void(Pool&)>& more = nullptr) {
    GameObject* g = parent.scene()->CreateObject(name, &parent);
    g->SetActive(false);  // filled when it wakes, after its template and size are set
    auto* pool = g->AddComponent<Pool>();
    pool->objectToPool = std::move(t);
    pool->amountToPool = amount;
    if (more) more(*pool);
    g->SetActive(true);
    return pool;
}

}  // namespace

std::shared_ptr<Template> EffectPools::EatBurst() {
    return Effect("EatBurst", "eatBurst", true, [](ParticleSystem& p) {
        p.bursts = {{0, 1}};
        p.startLifetime = 0.45f;
        p.startSize = 1.2f;
        p.sizeOverLifetime = engine::Curve::Between(0.4f, 1.6f);
        p.colorOverLifetime = engine::Gradient::Between(Color::White(), Clear(Color::White()));
    });
}

std::shared_ptr<Template> EffectPools::FightCloud() {
    // Billows for as long as the fight lasts; the fight hides it.
    return Effect("FightCloud", "fightCloud", false, [](ParticleSystem& p) {
        p.loop = true;
        // Ten puffs a second, living 0.6 seconds each, keep about six in the air at once.
        p.rateOverTime = 10;
        p.radius = 0.4f;
        p.startSpeed = engine::FloatRange(0.2f, 0.6f);
        p.startLifetime = 0.6f;
        p.startSize = engine::FloatRange(0.8f, 1.4f);
        p.startRotation = engine::FloatRange(0, 360);
        p.angularVelocity = engine::FloatRange(-90, 90);
        // Both ends are transparent, so a puff neither pops in nor vanishes abruptly; it is fully
        // opaque at 0.2 of its life, 0.12 seconds in.
        p.colorOverLifetime =
            engine::Gradient{{0, Clear(Color::White())}, {0.2f, Color::White()}, {1, Clear(Color::White())}};
    });
}

std::shared_ptr<Template> EffectPools::FishSoul() {
    // Rises straight up, swaying a little, and fades.
    return Effect("FishSoul", "fishSoul", true, [](ParticleSystem& p) {
        p.bursts = {{0, 1}};
        p.shape = engine::ParticleShape::Cone;
        p.coneAngle = 5;
        p.radius = 0;
        // At 1.2 units a second for 2 seconds, the soul travels about 2.4 units before it is gone.
        p.startSpeed = 1.2f;
        p.startLifetime = 2.0f;
        p.startSize = 0.8f;
        p.colorOverLifetime =
            engine::Gradient{{0, Color::White().WithAlpha(0.9f)}, {1, Clear(Color::White())}};
    });
}

std::shared_ptr<Template> EffectPools::PointLabel() {
    // The gain's text is set by the fish that shows it; the label flies and is hidden by that fish.
    auto t = std::make_shared<Template>("Point");
    t->Add<engine::TextLabel>([](engine::TextLabel& label) {
        label.style.bold = true;
        label.color = Color::Hex(0xffe066);
        label.SetSortingLayer(EFFECT_LAYER);
        // One step above the other effects, so slash marks lent by the same pool do not cover the
        // gain.
        label.sortingOrder = EFFECT_ORDER + 1;
    });
    // If nothing hides the label sooner, this deactivates it LIFETIME seconds after it was
    // enabled.
    t->Add<DestroyVFX>();
    return t;
}

std::shared_ptr<Template> EffectPools::Slash() {
    return Effect("Slash", "sparkle", true, [](ParticleSystem& p) {
        p.bursts = {{0, 6}};
        p.radius = 0.1f;
        p.startSpeed = engine::FloatRange(1.0f, 2.0f);
        p.startLifetime = 0.35f;
        p.startSize = engine::FloatRange(0.2f, 0.35f);
        p.startRotation = engine::FloatRange(0, 360);
        p.colorOverLifetime = engine::Gradient::Between(Color::White(), Clear(Color::White()));
    });
}

std::shared_ptr<Template> EffectPools::Ripple() {
    return Effect("Ripple", "ripple", true, [](ParticleSystem& p) {
        // Two rings, the second a quarter of a second behind the first. It has faded by 0.25 + 0.9
        // = 1.15 seconds, before DestroyVFX ends the object.
        p.bursts = {{0, 1}, {0.25f, 1}};
        p.radius = 0;
        p.startLifetime = 0.9f;
        p.startSize = 1.0f;
        p.sizeOverLifetime = engine::Curve::Between(0.2f, 1.6f);
        p.colorOverLifetime =
            engine::Gradient::Between(Color::White().WithAlpha(0.8f), Clear(Color::White()));
        // Replaces the layer and order that Effect has just set, so ripples do not draw over the
        // fish as the other effects do.
        p.SetSortingLayer("Default");
        p.sortingOrder = 0;
    });
}

GameObject* EffectPools::Create(engine::Scene& scene, const EffectPoolSizes& sizes) {
    GameObject* root = scene.CreateObject("EffectPools");
    AddPool<PoolingVfxEat>(*root, "PoolingVfxEat", EatBurst(), sizes.eat,
                           [](PoolingVfxEat& p) { p.vfxFight = FightCloud(); });
    AddPool<PoolingFishSoul>(*root, "PoolingFishSoul", FishSoul(), sizes.fishSoul);
    AddPool<PoolingPoint>(*root, "PoolingPoint", PointLabel(), sizes.point,
                          [](PoolingPoint& p) { p.slashToPool = Slash(); });
    AddPool<PoolingRipples>(*root, "PoolingRipples", Ripple(), sizes.ripple);
    AddPool<PoolingBlast>(*root, "PoolingBlast", HazardTemplates::BlastRing(), sizes.blast);
    // The bolt is the pool's main template and the light ball goes in through `more`. The amount
    // is fixed here; EffectPoolSizes has no entry for it.
    AddPool<PoolingLightning>(*root, "PoolingLightning", HazardTemplates::LightningBolt(), 5,
                              [](PoolingLightning& p) { p.lightBallToPool = HazardTemplates::LightBall(); });
    return root;
}

}  // namespace reefbite
