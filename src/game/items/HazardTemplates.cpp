/*
 * Turns the hazard and scroll records of a level file into templates, and adds the parts that
 * spawners, chains and player powers need to templates made elsewhere. The bomb and scroll
 * spawners reuse the same builders as placed objects, fed with mostly default records. A template
 * cannot point at objects that do not exist yet, so a scroll carries the ids of its target fish.
 * Wire runs afterwards on the built level, replaces those ids with references and hands the
 * spawners to the level manager.
 */
#include "game/items/HazardTemplates.h"

#include <functional>
#include <string>

#include "art/ItemArt.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Enemy.h"
#include "game/items/BlastWave.h"
#include "game/items/BombBoundary.h"
#include "game/items/BombItem.h"
#include "game/items/BreakChain.h"
#include "game/items/DestroyVFX.h"
#include "game/items/MagicScrollItem.h"
#include "game/items/PoisonItem.h"
#include "game/items/PoolingBomb.h"
#include "game/items/PoolingScroll.h"
#include "game/play/LevelBuilder.h"
#include "game/play/LevelManager.h"
#include "game/play/TemplateParts.h"

namespace reefbite {

using engine::Color;
using engine::GameObject;
using engine::Template;
using engine::Vec2;
using engine::Vec3;

namespace {

using namespace TemplateParts;

// Taps go through hazard areas to the fish under them.
constexpr int IGNORE_TAPS_LAYER = 2;
// Sizes of the art as drawn at scale 1: the boundary's radius, the cloud's visible extent.
constexpr float BOUNDARY_ART_RADIUS = 1.5f;
constexpr Vec2 POISON_ART_SIZE{2.2f, 1.8f};
// The shield art has radius 1; the bubble sits just outside the fish.
constexpr float SHIELD_RADIUS = 1.3f;

// The bomb's explosion flash, a child that starts inactive. With playOnAwake off, the burst waits
// to be played explicitly.
std::shared_ptr<Template> Explosion() {
    auto t = Node("Explosion");
    t->active = false;
    t->Add<engine::ParticleSystem>([](engine::ParticleSystem& ps) {
        ps.particleMesh = ItemArt::Mesh("explosion");
        ps.loop = false;
        ps.playOnAwake = false;
        ps.duration = 0.5f;
        ps.rateOverTime = 0;
        ps.bursts = {{0, 1}};
        ps.startLifetime = 0.45f;
        ps.startSpeed = 0;
        ps.startSize = 1.6f;
        ps.startRotation = {0, 360};
        ps.radius = 0;
        ps.sizeOverLifetime = engine::Curve{{0, 0.4f}, {0.3f, 1.1f}, {1, 1.4f}};
        // Opaque for the first 0.6 of the 0.45 second life, about 0.27 seconds, and then fades out
        // while still growing.
        ps.colorOverLifetime =
            engine::Gradient{{0, Color::White()}, {0.6f, Color::White()}, {1, Color::White().WithAlpha(0)}};
        ps.sortingOrder = 6;
    });
    return t;
}

// The result is used both in the glow child's name and in its art name, so a new scroll type needs
// a case here and a mesh called "glow" plus that name.
const char* GlowName(ScrollType type) {
    switch (type) {
        case ScrollType::Black:
            return "Black";
        case ScrollType::Blue:
            return "Blue";
        case ScrollType::Red:
            return "Red";
        case ScrollType::Yellow:
            return "Yellow";
    }
    // Reached just for a value outside the four types listed above.
    return "Black";
}

// Visits an object before its children, depth first, without testing whether they are active. `fn`
// must not add or remove children, since the walk goes by index.
void ForEachObject(GameObject& root, const std::function<void(GameObject&)>& fn) {
    fn(root);
    for (int i = 0; i < root.childCount(); ++i) ForEachObject(*root.GetChild(i), fn);
}

}  // namespace

std::shared_ptr<Template> HazardTemplates::Poison(const PoisonData& p) {
    auto t = EntityNode("Poison", p.id, p.position);
    t->tag = "Poison";
    t->layer = IGNORE_TAPS_LAYER;
    // The trigger takes the size from the record directly, while the art is scaled to it below;
    // the two have to stay in step for the cloud to show where the poison acts.
    t->Add<engine::BoxCollider2D>([size = p.size](engine::BoxCollider2D& c) {
        c.size = size;
        c.isTrigger = true;
    });
    AddEntity(*t, p.id, "poison");
    // Scale is wanted size over drawn size: an area of 4.4 by 3.6 gives 4.4 / 2.2 = 2 and 3.6 /
    // 1.8 = 2.
    AddArt(*t, "poisonCloud", -1, {p.size.x / POISON_ART_SIZE.x, p.size.y / POISON_ART_SIZE.y});
    t->Add<PoisonItem>([dame = p.damePerSec](PoisonItem& poison) { poison.damePerSec = dame; });
    return t;
}

// Two circles share one centre: the body, and a wider boundary on a child object. The child has
// its own tag, so a contact can be told apart as touching the bomb or merely coming near it, and
// it moves along with a drifting bomb.
std::shared_ptr<Template> HazardTemplates::Bomb(const BombData& b) {
    auto t = EntityNode("Bomb", b.id, b.position);
    t->tag = "Bomb";
    AddCircle(*t, BOMB_RADIUS);
    AddEntity(*t, b.id, "bomb");
    // Above the fish and their points labels: a label (it grows with its fish) never hides a bomb.
    AddArt(*t, "bomb", BOMB_ORDER, {1, 1}, "Player");
    t->Add<BombItem>([isSlow = b.isSlow](BombItem& bomb) { bomb.isSlow = isSlow; });
    auto boundary = Node("Boundary");
    boundary->tag = "BombBoundary";
    boundary->layer = IGNORE_TAPS_LAYER;
    AddCircle(*boundary, BOUNDARY_RADIUS);
    boundary->Add<BombBoundary>();
    // The art is drawn with radius 1.5 and the zone has radius 1.4, so the scale is 1.4 / 1.5,
    // about 0.93. Deriving it keeps the picture on the trigger's edge when BOUNDARY_RADIUS
    // changes.
    AddArt(*boundary, "bombBoundary", -2, Vec2{1, 1} * (BOUNDARY_RADIUS / BOUNDARY_ART_RADIUS));
    t->AddChild(boundary);
    t->AddChild(Explosion());
    return t;
}

std::shared_ptr<Template> HazardTemplates::Scroll(const ScrollData& s) {
    auto t = EntityNode("MagicScroll", s.id, s.position);
    t->tag = "MagicScroll";
    AddCircle(*t, SCROLL_RADIUS);
    AddEntity(*t, s.id, "scroll");
    // The whole record is copied into the lambda, because the template outlives the caller's `s`.
    t->Add<MagicScrollItem>([s](MagicScrollItem& m) {
        m.scrollType = s.scrollType;
        m.blackScroll = ItemArt::Mesh("scrollBlack");
        m.blueScroll = ItemArt::Mesh("scrollBlue");
        m.redScroll = ItemArt::Mesh("scrollRed");
        m.yellowScroll = ItemArt::Mesh("scrollYellow");
        // These initialisers go by position, and the two structs order their members differently:
        // the flag comes last in the shield but second in the carnage. Both start with the flag
        // false.
        m.shield = {s.shield.duration, s.shield.time, s.shield.turns, false};
        m.carnage = {s.carnage.duration, false, s.carnage.time, s.carnage.turns};
        m.lightTime = s.lightTime;
        m.damagedEnemies.clear();
        // The fish is left null and its id is kept in the entry; Wire fills in the reference once
        // the level is built.
        for (const DamagedEnemyData& d : s.damagedEnemies)
            m.damagedEnemies.push_back({nullptr, d.damage, d.target});
    });
    // A scroll gets the glows of all four types, each inactive, so the type can be chosen on the
    // finished object without building anything.
    for (ScrollType type : {ScrollType::Black, ScrollType::Blue, ScrollType::Red, ScrollType::Yellow}) {
        const std::string name = GlowName(type);
        auto glow = Node("Glow" + name);
        glow->active = false;
        AddArt(*glow, "glow" + name, 0);
        t->AddChild(glow);
    }
    auto icon = Node("Icon");
    // No mesh is set here; the item holds the four scroll meshes itself. Order 1 puts the icon
    // above the glows, which draw at 0.
    icon->Add<engine::SpriteRenderer>([](engine::SpriteRenderer& r) { r.sortingOrder = 1; });
    t->AddChild(icon);
    return t;
}

void HazardTemplates::AddChain(Template& chain) {
    chain.Add<BreakChain>();
}

std::shared_ptr<Template> HazardTemplates::BlastRing() {
    auto t = Node("BlastRing");
    t->Add<engine::LineRenderer>([](engine::LineRenderer& line) {
        // Points are relative to the object, so the ring appears wherever the borrowed object is
        // placed.
        line.useWorldSpace = false;
        line.SetWidth(1, 1);
        line.SetColors(Color::Hex(0xfff2c0), Color::Hex(0xffb84a));
        line.sortingOrder = 7;
    });
    t->Add<BlastWave>([](BlastWave& w) {
        w.pointsCount = 32;
        w.maxRadius = 2.6f;
        w.speed = 5;
        w.startWidth = 0.35f;
    });
    return t;
}

std::shared_ptr<Template> HazardTemplates::LightningBolt() {
    auto t = Node("Lightning");
    t->Add<engine::ParticleSystem>([](engine::ParticleSystem& ps) {
        ps.particleMesh = ItemArt::Mesh("lightning");
        ps.loop = false;
        ps.duration = 0.5f;
        ps.rateOverTime = 0;
        // Two flickers of the same bolt.
        ps.bursts = {{0, 1}, {0.12f, 1}};
        ps.startLifetime = 0.3f;
        ps.startSpeed = 0;
        ps.startSize = 1;
        ps.radius = 0;
        ps.colorOverLifetime = engine::Gradient{{0, Color::White()}, {1, Color::White().WithAlpha(0)}};
        ps.SetSortingLayer("Player");
        ps.sortingOrder = 30;
    });
    t->Add<DestroyVFX>();
    return t;
}

std::shared_ptr<Template> HazardTemplates::LightBall() {
    auto t = Node("LightBall");
    t->Add<engine::ParticleSystem>([](engine::ParticleSystem& ps) {
        ps.particleMesh = ItemArt::Mesh("lightBall");
        ps.loop = false;
        ps.duration = 0.6f;
        ps.rateOverTime = 0;
        ps.bursts = {{0, 1}};
        ps.startLifetime = 0.6f;
        ps.startSpeed = 0;
        ps.startSize = 1.2f;
        ps.radius = 0;
        ps.sizeOverLifetime = engine::Curve{{0, 0.3f}, {0.7f, 1.2f}, {1, 1.6f}};
        ps.colorOverLifetime =
            engine::Gradient{{0, Color::White()}, {0.7f, Color::White()}, {1, Color::White().WithAlpha(0)}};
        ps.SetSortingLayer("Player");
        // One below the bolt's 30, so the bolt strikes across the glow.
        ps.sortingOrder = 29;
    });
    t->Add<DestroyVFX>();
    return t;
}

// Chooses by the template's exact name, so renaming either child leaves it without a look and
// raises no error.
void HazardTemplates::AddPowerLook(Template& t) {
    if (t.name == "Shield") {
        AddArt(t, "shield", 40, {SHIELD_RADIUS, SHIELD_RADIUS}, "Player");
    } else if (t.name == "VfxCarnage") {
        t.Add<engine::ParticleSystem>([](engine::ParticleSystem& ps) {
            ps.particleMesh = ItemArt::Mesh("glowRed");
            // Eight glows a second, living 0.8 seconds each, keep about six around the fish.
            ps.rateOverTime = 8;
            ps.startLifetime = 0.8f;
            ps.startSpeed = 0.2f;
            ps.startSize = {0.6f, 1.0f};
            ps.radius = 0.4f;
            ps.sizeOverLifetime = engine::Curve{{0, 0.6f}, {1, 1.4f}};
            ps.colorOverLifetime = engine::Gradient{
                {0, Color::White().WithAlpha(0)}, {0.3f, Color::White()}, {1, Color::White().WithAlpha(0)}};
            ps.SetSortingLayer("Player");
            ps.sortingOrder = -1;
        });
    }
}

void HazardTemplates::AddBombSpawner(Template& place, const BombSpawnerData& d) {
    DriftSpawner::AddSpawnArea(place, d.spawnArea);
    BombData bomb;
    bomb.isSlow = d.isSlow;
    // The bomb template is built once, as the lambda is created, and shared by the pools made from
    // this place. Its record has no level id or position, because the spawner decides where its
    // bombs go.
    place.Add<PoolingBomb>([d, t = Bomb(bomb)](PoolingBomb& p) {
        p.objectToPool = t;
        p.TakeDrift(d);
        // TakeDrift does not copy the rate, so it is set separately. A rate of 0.2 releases a bomb
        // every 1 / 0.2 = 5 seconds at most.
        p.rate = d.rate;
    });
}

void HazardTemplates::AddScrollSpawner(Template& place, const ScrollSpawnerData& d) {
    DriftSpawner::AddSpawnArea(place, d.spawnArea);
    ScrollData scroll;
    scroll.scrollType = d.scrollType;
    place.Add<PoolingScroll>([d, t = Scroll(scroll)](PoolingScroll& p) {
        p.objectToPool = t;
        p.TakeDrift(d);
        p.rate = d.rate;
        // The type is given to the spawner as well as to the template it pools, and both come from
        // the same record.
        p.scrollType = d.scrollType;
        p.scrollTime = d.scrollTime;
    });
}

// Call this on the built level, when its fish and spawners exist. Scrolls and fish are collected
// first and matched afterwards, so a scroll may come before its target in the object tree.
void HazardTemplates::Wire(GameObject& level) {
    std::vector<MagicScrollItem*> scrolls;
    std::vector<Enemy*> fish;
    ForEachObject(level, [&](GameObject& g) {
        if (auto* s = g.GetComponent<MagicScrollItem>()) scrolls.push_back(s);
        if (auto* e = g.GetComponent<Enemy>()) fish.push_back(e);
    });
    for (MagicScrollItem* s : scrolls)
        for (DamagedEnemy& d : s->damagedEnemies) {
            // Skips entries that already have a fish, so a second call keeps them, and entries
            // without a target id. An id that no fish carries leaves the reference null; if
            // several fish share the id, the last one visited wins.
            if (d.enemy || d.target.empty()) continue;
            for (Enemy* e : fish)
                if (auto* entity = e->GetComponent<LevelEntity>(); entity && entity->id == d.target)
                    d.enemy = e->ref<Enemy>();
        }
    auto* lm = level.GetComponent<LevelManager>();
    GameObject* spawners = level.Find("Spawners");
    // Without a manager or a "Spawners" object the lists stay as they were, but the scrolls above
    // are already matched.
    if (!lm || !spawners) return;
    // Emptied first so that wiring the same level again does not list a spawner twice.
    lm->scrollsPool.clear();
    lm->bombsPool.clear();
    // Looks at direct children alone, and the lists follow their order.
    for (int i = 0; i < spawners->childCount(); ++i) {
        GameObject* place = spawners->GetChild(i);
        if (auto* p = place->GetComponent<PoolingScroll>()) lm->scrollsPool.push_back(p);
        if (auto* p = place->GetComponent<PoolingBomb>()) lm->bombsPool.push_back(p);
    }
}

}  // namespace reefbite
