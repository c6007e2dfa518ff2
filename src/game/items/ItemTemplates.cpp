/*
 * Builds the templates of boosts, decreases and pearls, and sets up the spawners that release
 * items into a level. The three items start from a common root with a trigger, an empty sprite and
 * a level entry, then add their own component and a text label. Spawned items use the same boost
 * and decrease templates, made from default records, together with a separate carrier object that
 * the pool is filled with.
 */
#include "game/items/ItemTemplates.h"

#include <string>

#include "art/ItemArt.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/items/BoostItem.h"
#include "game/items/DecreaseItem.h"
#include "game/items/ItemToPool.h"
#include "game/items/PearlItem.h"
#include "game/items/PoolingItems.h"
#include "game/play/LabelPlate.h"
#include "game/play/LevelBuilder.h"
#include "game/play/TemplateParts.h"

namespace reefbite {

using engine::GameObject;
using engine::Template;
using engine::Vec2;
using engine::Vec3;

namespace {

using namespace TemplateParts;

constexpr float LABEL_SIZE = 0.38f;
// The plate is placed relative to this order, so moving the label moves its backing too.
constexpr int LABEL_ORDER = 5;

/// An item's root: its tag, a trigger circle, an empty look (the item picks it when created) and
/// its level entry.
std::shared_ptr<Template> ItemRoot(const std::string& name, const std::string& tag, const std::string& id,
                                   const std::string& kind, Vec2 position) {
    auto t = EntityNode(name, id, position);
    t->tag = tag;
    // The radius comes from the same constant as the carrier's trigger, so placed items and
    // carriers are touched at the same distance.
    t->Add<engine::CircleCollider2D>([](engine::CircleCollider2D& c) {
        c.radius = ItemTemplates::ITEM_RADIUS;
        c.isTrigger = true;
    });
    // Added without a mesh, so nothing shows until the item component sets one.
    t->Add<engine::SpriteRenderer>();
    t->Add<LevelEntity>([id, kind](LevelEntity& e) {
        e.id = id;
        e.kind = kind;
    });
    return t;
}

// A text child at `at`, relative to the item, with a plate behind it. The text itself is not set
// here.
std::shared_ptr<Template> Label(const std::string& name, Vec2 at) {
    auto t = Node(name, at);
    t->Add<engine::TextLabel>([](engine::TextLabel& label) {
        label.style.fontSize = LABEL_SIZE;
        label.style.bold = true;
        label.sortingOrder = LABEL_ORDER;
    });
    // Order 4, one below the text's 5; at an equal or higher order the plate could cover the text.
    t->Add<LabelPlate>([](LabelPlate& plate) { plate.sortingOrder = LABEL_ORDER - 1; });
    return t;
}

/// The shine that sweeps over a mutant boost: one growing, fading flash per play.
std::shared_ptr<Template> Shine() {
    auto t = Node("Shine");
    t->Add<engine::ParticleSystem>([](engine::ParticleSystem& p) {
        p.particleMesh = ItemArt::Mesh("mutantShine");
        p.loop = false;
        // Switched off so that creating a boost does not flash it; the shine waits to be played.
        p.playOnAwake = false;
        p.duration = 1;
        p.rateOverTime = 0;
        p.bursts = {{0, 1}};
        p.startLifetime = 0.8f;
        p.startSpeed = 0;
        p.startSize = 1.3f;
        p.sizeOverLifetime = engine::Curve::Between(0.6f, 1.4f);
        // Transparent at both ends and brightest at 0.3 of the 0.8 second life, about 0.24 seconds
        // in.
        p.colorOverLifetime = engine::Gradient{{0, engine::Color::White().WithAlpha(0)},
                                               {0.3f, engine::Color::White()},
                                               {1, engine::Color::White().WithAlpha(0)}};
        p.sortingOrder = 1;
    });
    return t;
}

/// What boosts and decreases take alike from their level entry.
template <class Data>
void TakeCoefEntry(CoefItem& item, const Data& d) {
    // BoostData and DecreaseData are separate types, so this is a template that relies on both
    // having these four field names. A field added here has to exist in both.
    item.coef = d.coef;
    item.effect = d.effect;
    item.spriteNum = d.spriteNum;
    item.spriteMutantNum = d.spriteMutantNum;
}

}  // namespace

std::shared_ptr<Template> ItemTemplates::Boost(const BoostData& d) {
    auto t = ItemRoot("Boost", "Boost", d.id, "boost", d.position);
    // Holds a copy of the record, since the template may be used long after the caller's `d` is
    // gone.
    t->Add<BoostItem>([d](BoostItem& b) {
        b.boostType = d.boostType;
        TakeCoefEntry(b, d);
    });
    // Set 0.6 units below the item's centre, as on the other items.
    t->AddChild(Label("TextCoef", {0, -0.6f}));
    t->AddChild(Shine());
    return t;
}

std::shared_ptr<Template> ItemTemplates::Decrease(const DecreaseData& d) {
    auto t = ItemRoot("Decrease", "Decrease", d.id, "decrease", d.position);
    t->Add<DecreaseItem>([d](DecreaseItem& item) {
        item.decreaseType = d.decreaseType;
        TakeCoefEntry(item, d);
    });
    t->AddChild(Label("TextCoef", {0, -0.6f}));
    // Unlike a boost, a decrease has no shine child.
    return t;
}

std::shared_ptr<Template> ItemTemplates::Pearl(const PearlData& d) {
    auto t = ItemRoot("Pearl", "Pearl", d.id, "pearl", d.position);
    t->Add<PearlItem>([d](PearlItem& p) {
        p.pearl = d.pearl;
        p.shieldNum = d.shieldNum;
    });
    t->AddChild(Label("TextPearl", {0, -0.6f}));
    return t;
}

// The moving shell that an item spawner pools. It has no level entry and no look of its own, just
// a trigger the size of an item and the component that handles what it carries.
std::shared_ptr<Template> ItemTemplates::Carrier() {
    auto t = Node("ItemCarrier");
    t->layer = 2;  // a tap goes to the item it carries, never to the carrier
    t->Add<engine::CircleCollider2D>([](engine::CircleCollider2D& c) {
        c.radius = ItemTemplates::ITEM_RADIUS;
        c.isTrigger = true;
    });
    t->Add<ItemToPool>();
    return t;
}

// Makes a spawner place release boosts and decreases. What differs between spawners comes from the
// record through TakeDrift and `spawnData`; the templates are common to them.
void ItemTemplates::AddItemSpawner(Template& place, const ItemSpawnerData& d) {
    // Built on the first call and shared by later ones, so these must not be altered for a single
    // spawner. Being static, they also outlive the lambda below, which uses them without capturing
    // them.
    static const std::shared_ptr<const Template> carrier = Carrier();
    static const std::shared_ptr<const Template> boost = Boost(BoostData{});
    static const std::shared_ptr<const Template> decrease = Decrease(DecreaseData{});
    DriftSpawner::AddSpawnArea(place, d.spawnArea);
    place.Add<PoolingItems>([d](PoolingItems& p) {
        // The pool is filled with carriers, not items; the item templates are handed over
        // separately.
        p.objectToPool = carrier;
        p.TakeDrift(d);
        p.boost = boost;
        p.decrease = decrease;
        p.spawnData = d.spawnData;
    });
}

}  // namespace reefbite
