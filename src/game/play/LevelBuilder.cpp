/*
 * Turns the data of a level into a tree of templates: background, camera and play zones, fish
 * layers, player, boss, pearls, hazards and spawners. Build calls the smaller template functions,
 * whose setup callbacks copy the data into components. Pointers between objects cannot be set
 * while only templates exist, so link callbacks hand the root object to Wire, which looks up
 * children by name and fills the pointers in. The node names given here must therefore match the
 * names that Wire, WireLevel and LabelPlate search for.
 */
#include "game/play/LevelBuilder.h"

#include <functional>

#include "art/BackgroundArt.h"
#include "art/ItemArt.h"
#include "engine/core/GameObject.h"
#include "engine/input/TapArea.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/enemies/ChatBubble.h"
#include "game/enemies/DangerMark.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Indicator.h"
#include "game/enemies/PoolingEnemy.h"
#include "game/items/HazardTemplates.h"
#include "game/items/ItemTemplates.h"
#include "game/items/PoolingItems.h"
#include "game/play/LabelPlate.h"
#include "game/play/LevelManager.h"
#include "game/play/TemplateParts.h"
#include "game/player/PlayerController.h"

namespace reefbite {

using engine::GameObject;
using engine::Template;
using engine::Vec2;
using engine::Vec3;

namespace {

using namespace TemplateParts;

constexpr float FISH_RADIUS = 0.5f;
// World units round a drawn fish that a finger may miss it by and still tap it.
constexpr float TAP_MARGIN = 0.2f;
constexpr float EDGE_THICKNESS = 0.2f;

// The points over a fish: above every fish body, its own included, so a player always reads them.
std::shared_ptr<Template> PointLabel() {
    // Used for fish and player alike. Wire finds this node by its name, and the plate measures the
    // text through the TextLabel on its own object, so the two components must stay on one node.
    auto t = Node("TextPoint", {0, 0.9f});
    t->Add<engine::TextLabel>([](engine::TextLabel& label) {
        label.SetSortingLayer("Player");
        label.sortingOrder = 10;
    });
    // Its plate, under the danger mark (9): labels read apart from each other and stay in sight.
    t->Add<LabelPlate>([](LabelPlate& plate) {
        plate.SetSortingLayer("Player");
        plate.sortingOrder = 8;
    });
    return t;
}

// The mark of a fish that can eat the player, drawn just under its points.
std::shared_ptr<Template> DangerMarkNode() {
    // Must be a sibling of TextPoint under this exact name: LabelPlate looks for it through the
    // label's parent, to leave out its own plate and widen its box while the mark shows.
    auto t = Node("DangerMark");
    t->Add<DangerMark>([](DangerMark& mark) {
        mark.SetSortingLayer("Player");
        mark.sortingOrder = 9;
    });
    return t;
}

// The speech bubble over the fish's head, at its front (the points label sits in the middle): the
// bubble, its emoji and the trigger that dims it while another fish swims over it. It takes no taps.
std::shared_ptr<Template> ChatBubbleTemplate(const ChatData& c) {
    auto t = Node("ChatBubble", {0.75f, 1.25f});
    t->layer = Enemy::IGNORE_TAP_LAYER;
    t->Add<engine::BoxCollider2D>([](engine::BoxCollider2D& box) {
        box.size = {0.9f, 0.65f};
        box.isTrigger = true;
    });
    auto bubble = Node("Bubble");
    // Only this inner node starts hidden; the outer one, with the trigger and the ChatBubble
    // component, stays active.
    bubble->active = false;
    bubble->scale = {0.9f, 0.9f, 1};
    bubble->Add<engine::SpriteRenderer>([](engine::SpriteRenderer& r) {
        r.SetSortingLayer("Player");
        r.sortingOrder = 12;  // over every fish and the points labels
    });
    auto emoji = Node("Emoji", {0, 0.04f});
    emoji->Add<engine::TextLabel>([](engine::TextLabel& label) {
        label.style.fontSize = 0.62f;
        label.style.effect = engine::TextEffect::None;
        label.style.iconSheet = ChatBubble::EMOJI_SHEET;
        label.SetSortingLayer("Player");
        label.sortingOrder = 13;
    });
    bubble->AddChild(emoji);
    t->AddChild(bubble);
    // The data is captured by value, because the callback may run after the object that c refers
    // to is gone.
    t->Add<ChatBubble>([c](ChatBubble& b) {
        b.emojiNum = c.emojiNum;
        b.timeAppear = c.timeAppear;
        b.timeDisappear = c.timeDisappear;
        b.appearanceCount = c.appearanceCount;
        b.chatBubbleSprites = {0, 1};
    });
    return t;
}

// std::visit picks the maker by the type held, so a type added to EntityData needs an overload
// here before this compiles.
std::shared_ptr<Template> EntityTemplate(const EntityData& e) {
    struct Visitor {
        std::shared_ptr<Template> operator()(const FishData& f) const {
            return LevelBuilder::FishTemplate(f);
        }
        std::shared_ptr<Template> operator()(const BoostData& b) const { return ItemTemplates::Boost(b); }
        std::shared_ptr<Template> operator()(const DecreaseData& d) const {
            return ItemTemplates::Decrease(d);
        }
        std::shared_ptr<Template> operator()(const PearlData& p) const { return ItemTemplates::Pearl(p); }
        std::shared_ptr<Template> operator()(const ScrollData& s) const { return HazardTemplates::Scroll(s); }
        std::shared_ptr<Template> operator()(const BombData& b) const { return HazardTemplates::Bomb(b); }
        std::shared_ptr<Template> operator()(const PoisonData& p) const { return HazardTemplates::Poison(p); }
    };
    return std::visit(Visitor{}, e);
}

/// Four thin boxes along the border of `zone` (centred on its object), on `layer`.
std::shared_ptr<Template> Frame(const std::string& name, Vec2 size, int layer) {
    auto t = Node(name);
    t->layer = layer;
    // Each strip is centred on the border line, 0.1 to either side. A 10 by 6 zone gets strips 10
    // by 0.2 at y 3 and -3, and 0.2 by 6 at x -5 and 5.
    const Vec2 h = size * 0.5f;
    const struct {
        Vec2 at, size;
    } edges[] = {{{0, h.y}, {size.x, EDGE_THICKNESS}},
                 {{0, -h.y}, {size.x, EDGE_THICKNESS}},
                 {{-h.x, 0}, {EDGE_THICKNESS, size.y}},
                 {{h.x, 0}, {EDGE_THICKNESS, size.y}}};
    for (const auto& e : edges) {
        auto edge = Node("Edge", e.at);
        edge->layer = layer;
        AddBox(*edge, e.size);
        t->AddChild(edge);
    }
    return t;
}

std::shared_ptr<Template> LayerTemplate(const LayerData& layer, int index) {
    auto t = Node("Layer " + std::to_string(index));
    // The layer's position goes on the fish group alone: fish positions count from it, while the
    // limit below is placed from the layer node itself.
    auto enemies = Node("Enemies", layer.position);
    for (const EntityData& e : layer.enemies) enemies->AddChild(EntityTemplate(e));
    t->AddChild(enemies);
    if (layer.limit) {
        auto limit = Node("Limit", layer.limit->position);
        AddBox(*limit, layer.limit->size);
        if (layer.limit->chain) {
            auto chain = Node("Chain");
            chain->tag = "Chain";
            HazardTemplates::AddChain(*chain);
            const int links = layer.limit->chain->links;
            for (int i = 0; i < links; ++i) {
                // Spreads the links evenly over the limit's width, ends included: 4 links over a
                // width of 6 stand at -3, -1, 1 and 3. A single link goes to the middle, which
                // also avoids dividing by zero.
                const float x =
                    links > 1 ? layer.limit->size.x * (static_cast<float>(i) / (links - 1) - 0.5f) : 0;
                auto link = Node("Link " + std::to_string(i), {x, 0});
                AddArt(*link, "chainLink", 1);
                chain->AddChild(link);
            }
            limit->AddChild(chain);
        }
        t->AddChild(limit);
    }
    return t;
}

std::shared_ptr<Template> SpawnersTemplate(const SpawnersData& s) {
    auto t = Node("Spawners");
    for (size_t i = 0; i < s.enemies.size(); ++i) {
        const EnemySpawnerData d = s.enemies[i];
        // One template per lane, as the fish scale is fixed in it; the lane's spawning settings go
        // to the spawner component.
        auto fish = LevelBuilder::PooledFishTemplate(d.scale);
        auto lane = Node("EnemySpawner " + std::to_string(i), d.position);
        lane->Add<PoolingEnemy>([d, fish](PoolingEnemy& p) {
            p.enemyToPool = fish;
            p.enemiesPerTime = d.enemiesPerTime;
            p.rate = d.rate;
            p.spawnPos = Vec3(d.spawnPos, 0);
            p.speed = d.speed;
            p.spawnData = d.spawnData;
            p.bossPoint = d.bossPoint;
            p.direction = d.direction;
            p.amountToPool = d.amountToPool;
        });
        t->AddChild(lane);
    }
    for (size_t i = 0; i < s.items.size(); ++i) {
        auto place = Node("ItemSpawner " + std::to_string(i), s.items[i].position);
        ItemTemplates::AddItemSpawner(*place, s.items[i]);
        t->AddChild(place);
    }
    for (size_t i = 0; i < s.scrolls.size(); ++i) {
        auto place = Node("ScrollSpawner " + std::to_string(i), s.scrolls[i].position);
        HazardTemplates::AddScrollSpawner(*place, s.scrolls[i]);
        t->AddChild(place);
    }
    for (size_t i = 0; i < s.bombs.size(); ++i) {
        auto place = Node("BombSpawner " + std::to_string(i), s.bombs[i].position);
        HazardTemplates::AddBombSpawner(*place, s.bombs[i]);
        t->AddChild(place);
    }
    return t;
}

// Visits the parent before its children. The child count is read anew at each step, so fn must not
// remove children during the walk, or others would be skipped.
void ForEachObject(GameObject& root, const std::function<void(GameObject&)>& fn) {
    fn(root);
    for (int i = 0; i < root.childCount(); ++i) ForEachObject(*root.GetChild(i), fn);
}

void WireLevel(GameObject& root, LevelManager& lm) {
    if (GameObject* zone = root.Find("CameraZone"))
        lm.cameraZone = zone->GetComponent<engine::BoxCollider2D>();
    lm.pearlParent = root.Find("Pearls");
    // The boss is found by the name that Build gives it; role and tag play no part here. It has an
    // indicator only if its data did, so that is tested on its own.
    if (GameObject* boss = root.Find("Boss")) {
        lm.boss = boss->GetComponent<Enemy>();
        if (auto* ind = boss->GetComponent<Indicator>()) {
            ind->enemy = lm.boss;
            ind->target = root.Find("BossTarget");
        }
    }
    // Emptied first, so wiring the same level a second time does not list a spawner twice.
    lm.enemiesPool.clear();
    lm.itemsPool.clear();
    if (GameObject* spawners = root.Find("Spawners"))
        for (int i = 0; i < spawners->childCount(); ++i) {
            GameObject* place = spawners->GetChild(i);
            // Places are told apart by component, not by name, and both lists keep the order of
            // the level data. A place with neither component is passed over.
            if (auto* lane = place->GetComponent<PoolingEnemy>()) lm.enemiesPool.push_back(lane);
            if (auto* items = place->GetComponent<PoolingItems>()) lm.itemsPool.push_back(items);
        }
}

}  // namespace

// Registers a layer name only while it is unknown, so Build can call this again for each level.
void LevelBuilder::EnsureLayers() {
    if (engine::LayerMask::NameToLayer("PlayZone") < 0)
        engine::LayerMask::SetName(PLAY_ZONE_LAYER, "PlayZone");
    if (engine::LayerMask::NameToLayer("CameraZone") < 0)
        engine::LayerMask::SetName(CAMERA_ZONE_LAYER, "CameraZone");
}

// Makes placed fish, bosses and, through PooledFishTemplate, spawned ones. The root carries the
// collider, tap area and Enemy; the body, points, mark and bubble are children.
std::shared_ptr<Template> LevelBuilder::FishTemplate(const FishData& f) {
    auto t = EntityNode("Fish", f.id, f.position);
    t->tag = f.role == ROLE::BOSS ? "Boss" : "Enemy";
    t->scale = {f.scale, f.scale, 1};
    AddCircle(*t, FISH_RADIUS);
    // A tap anywhere on the drawn fish, tail and fins included, is a tap on it.
    t->Add<engine::TapArea>([](engine::TapArea& a) { a.margin = TAP_MARGIN; });
    t->Add<Enemy>([f](Enemy& e) {
        e.point = f.point;
        e.skinNum = f.skinNum;
        e.isRotate = f.isRotate;
        e.role = f.role;
        e.isChat = f.isChat;
    });
    AddEntity(*t, f.id, "fish");
    auto body = Node("Body");
    // The angle turns the body alone, so the points, the mark and the chat bubble stay upright.
    body->rotation = f.angle;
    t->AddChild(body);
    t->AddChild(PointLabel());
    t->AddChild(DangerMarkNode());
    t->AddChild(ChatBubbleTemplate(f.chat));
    if (f.indicator) {
        const IndicatorData ind = *f.indicator;
        // The file gives the far end of the patrol from the boss's own start; the patrol moves the
        // boss's local position, so the far end is taken in the same space as the start.
        const Vec2 farEnd = f.position + ind.endPos;
        t->Add<Indicator>([ind, farEnd](Indicator& i) {
            i.endPos = Vec3(farEnd, 0);
            i.speed = ind.speed;
            i.isMove = ind.isMove;
        });
    }
    // Each fish template carries its own wiring, since the template given to a spawner is not part
    // of the tree that Build returns.
    t->links.push_back([](GameObject& root) { Wire(root); });
    return t;
}

// Goes through FishTemplate, so spawned fish have the same nodes and wiring as placed ones. Fields
// not set here keep the FishData defaults.
std::shared_ptr<Template> LevelBuilder::PooledFishTemplate(float scale) {
    FishData f;
    f.point = 1;
    f.scale = scale;
    f.isRotate = true;
    return FishTemplate(f);
}

std::shared_ptr<Template> LevelBuilder::PlayerTemplate(const PlayerData& p) {
    auto t = Node("Player", p.position);
    t->tag = "Player";
    t->scale = {p.scale, p.scale, 1};
    AddCircle(*t, FISH_RADIUS);
    t->Add<PlayerController>([p](PlayerController& pc) {
        pc.point = p.point;
        pc.floatPoint = static_cast<float>(p.point);
        pc.speed = p.speed;
        pc.trailNum = p.trailNum;
    });
    auto body = Node("Body");
    // Nested under Body, where Wire looks for it as Body/BodyTrail, so the trail node moves and
    // turns with the body.
    body->AddChild(Node("BodyTrail"));
    t->AddChild(body);
    t->AddChild(PointLabel());
    // These nodes start inactive, and Wire looks up each by the same name; a name changed here
    // must change there too.
    for (const char* fx : {"Shield", "PoofFx", "VfxEvolve", "VfxCarnage"}) {
        auto n = Node(fx);
        n->active = false;
        HazardTemplates::AddPowerLook(*n);
        t->AddChild(n);
    }
    // Shown where the player's fish looks like the others (the survival mode's crowd of one kind).
    auto marker = Node("PlayerMarker");
    marker->active = false;
    marker->Add<engine::SpriteRenderer>([](engine::SpriteRenderer& r) {
        r.SetMesh(ItemArt::PlayerMarker());
        r.sortingOrder = -5;  // behind the fish's body
    });
    t->AddChild(marker);
    t->links.push_back([](GameObject& root) { Wire(root); });
    return t;
}

std::shared_ptr<Template> LevelBuilder::BackgroundPicture(const BackgroundData& data, BackgroundType type,
                                                          std::optional<Vec2> size) {
    auto t = Node("Picture " + std::to_string(data.theme));
    const bool horizontal = type == BackgroundType::Horizontal;
    // The size is optional: Build passes one worked out from the camera zone, and without it the
    // default for the orientation is used.
    const Vec2 picture = size ? *size : BackgroundArt::DefaultSize(horizontal);
    t->Add<engine::SpriteRenderer>([theme = data.theme, horizontal, picture](engine::SpriteRenderer& r) {
        r.SetMesh(BackgroundArt::Build(theme, horizontal, picture));
        r.sortingOrder = BACKGROUND_ORDER;
    });
    auto skirt = Node("Skirt");
    skirt->Add<engine::SpriteRenderer>([theme = data.theme, picture](engine::SpriteRenderer& r) {
        r.SetMesh(BackgroundArt::Skirt(theme, picture, BACKGROUND_SKIRT));
        r.sortingOrder = BACKGROUND_ORDER - 1;
    });
    t->AddChild(skirt);
    return t;
}

std::shared_ptr<Template> LevelBuilder::TrailTemplate(const std::string& name) {
    return Node(name);
}

std::shared_ptr<Template> LevelBuilder::Build(const LevelData& d) {
    EnsureLayers();
    auto root = Node("Level");
    // The whole LevelData is captured by value, so the callback does not depend on the caller
    // keeping d alive.
    root->Add<LevelManager>([d](LevelManager& lm) {
        lm.mode = d.mode;
        lm.miniMode = d.miniMode;
        lm.isSetEvolve = d.isSetEvolve;
        lm.pointScale = d.pointScale;
        lm.minSkinScalePoint = d.minSkinScalePoint;
        lm.maxSkinScalePoint = d.maxSkinScalePoint;
        lm.skinScale = d.skinScale;
        lm.isCustomText = d.isCustomText;
        lm.customText = d.customText;
        lm.isTutor = d.isTutor;
        lm.isChains = d.isChains;
        lm.extraPearl = d.extraPearl;
        lm.backgroundType = d.backgroundType;
        lm.targetEnemies = d.targetEnemies;
        lm.currentEnemies = d.currentEnemies;
        lm.targetPoint = d.targetPoint;
        lm.currentPoint = d.currentPoint;
        lm.hungerTime = d.hungerTime;
    });

    if (d.background) {
        // The picture covers the camera zone (and a margin), centred on it.
        auto bg = Node("Background", d.cameraZone.center);
        bg->AddChild(BackgroundPicture(*d.background, d.backgroundType, BackgroundSize(d.cameraZone.size)));
        root->AddChild(bg);
    }

    auto zone = Node("CameraZone", d.cameraZone.center);
    zone->tag = "CameraZone";
    zone->layer = 2;  // covers the whole view: it must never take a tap meant for a fish
    AddBox(*zone, d.cameraZone.size);
    // The zone has two parts: a filled box on layer 2, which WireLevel hands to LevelManager, and
    // this hollow frame on the camera zone layer. The frame is a child, so it is centred on the
    // zone too.
    zone->AddChild(Frame("Edges", d.cameraZone.size, CAMERA_ZONE_LAYER));
    root->AddChild(zone);

    auto play = Node("PlayZone");
    play->layer = PLAY_ZONE_LAYER;
    for (size_t i = 0; i < d.playZone.size(); ++i) {
        auto edge = Node("Edge " + std::to_string(i), d.playZone[i].center);
        edge->layer = PLAY_ZONE_LAYER;
        AddBox(*edge, d.playZone[i].size);
        play->AddChild(edge);
    }
    root->AddChild(play);

    auto layers = Node("Layers");
    for (size_t i = 0; i < d.layers.size(); ++i)
        layers->AddChild(LayerTemplate(d.layers[i], static_cast<int>(i)));
    root->AddChild(layers);

    root->AddChild(PlayerTemplate(d.player));

    if (d.boss) {
        auto boss = FishTemplate(*d.boss);
        // Replaces the name FishTemplate gave the node, because WireLevel searches for this one.
        // The tag is not touched and still follows the role.
        boss->name = "Boss";
        root->AddChild(boss);
        // Added whenever there is a boss, at the origin when it has no indicator; WireLevel passes
        // it to the indicator as its target.
        root->AddChild(Node("BossTarget", d.boss->indicator ? d.boss->indicator->target : Vec2{}));
    }

    auto pearls = Node("Pearls");
    for (const PearlData& p : d.pearlParent) pearls->AddChild(EntityTemplate(p));
    root->AddChild(pearls);

    auto hazards = Node("Hazards");
    for (const EntityData& e : d.hazards) hazards->AddChild(EntityTemplate(e));
    root->AddChild(hazards);

    root->AddChild(SpawnersTemplate(d.spawners));
    root->links.push_back([](GameObject& r) { Wire(r); });
    return root;
}

// Serves a single fish, the player and a whole level: each object is handled by the components it
// has, so one walk covers whichever root is passed. Children are searched for from the object that
// holds the component. Wiring the same tree again looks up the same names and sets these pointers
// anew.
void LevelBuilder::Wire(GameObject& root) {
    ForEachObject(root, [](GameObject& g) {
        if (auto* e = g.GetComponent<Enemy>()) {
            e->body = g.Find("Body");
            e->textPoint = g.Find("TextPoint");
            if (GameObject* b = g.Find("ChatBubble")) e->chatBubble = b->GetComponent<ChatBubble>();
        }
        if (auto* p = g.GetComponent<PlayerController>()) {
            p->body = g.Find("Body");
            p->bodyTrail = g.Find("Body/BodyTrail");
            p->textPoint = g.Find("TextPoint");
            p->shield = g.Find("Shield");
            p->poofFx = g.Find("PoofFx");
            p->vfxEvolve = g.Find("VfxEvolve");
            p->vfxCarnage = g.Find("VfxCarnage");
        }
        if (auto* lm = g.GetComponent<LevelManager>()) WireLevel(g, *lm);
    });
    HazardTemplates::Wire(root);
}

}  // namespace reefbite
