/*
 * Builds the bot's picture of one frame in a fixed order. Play state, player and camera come
 * first, because the sight test uses the mode and view they set; strikes come last, because they
 * need the indices of fish already read. In between, things of each kind are sorted by their place
 * in the scene's tree and handed root by root to a reader, which leaves some out and passes the
 * rest to one shared step that adds velocity. That velocity comes from tracks kept between calls,
 * so it relies on a call every frame.
 */
#include "bot/SceneReader.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Listed.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/enemies/Enemy.h"
#include "game/items/BombItem.h"
#include "game/items/BoostItem.h"
#include "game/items/DecreaseItem.h"
#include "game/items/MagicScrollItem.h"
#include "game/items/PearlItem.h"
#include "game/items/PoisonItem.h"
#include "game/play/GameManager.h"
#include "game/play/LevelManager.h"
#include "game/play/StaySearch.h"
#include "game/player/PlayerController.h"
#include "ui/CanvasManager.h"
#include "ui/HudView.h"

namespace reefbite::bot {

using engine::GameObject;
using engine::Vec2;

namespace {

/// How far past the edge of the screen the bot still notices things (a player sees them coming).
constexpr float kSeeBeyond = 1.0f;

// A shape that is not a circle gets the larger half extent: 0.3 and 0.5 give 0.5. The fallback
// counts only when the object has no collider.
float RadiusOf(const GameObject& g, float fallback) {
    if (const auto* c = g.GetComponent<engine::Collider2D>()) {
        const engine::WorldShape s = c->GetWorldShape();
        if (s.kind == engine::WorldShape::Kind::Circle) return s.radius;
        return std::max(s.half.x, s.half.y);
    }
    return fallback;
}

bool Near(const engine::Rect& view, Vec2 p) {
    // Widened on both sides, hence twice the margin: a view of 10 by 17.8 becomes 12 by 19.8.
    const engine::Rect wide{view.center, view.size + Vec2{2 * kSeeBeyond, 2 * kSeeBeyond}};
    return wide.Contains(p);
}

/// Where objects stand in a depth-first walk of the scene's tree: their root's place among the roots,
/// then their place among their siblings at each level down.
class TreeOrder {
public:
    explicit TreeOrder(const engine::Scene& scene) {
        for (const GameObject* root : scene.roots()) roots_.emplace(root, static_cast<int>(roots_.size()));
    }
    int roots() const { return static_cast<int>(roots_.size()); }

    /// Things of one kind in the walk's order, taken root by root.
    template <class T>
    struct Sorted {
        std::vector<const T*> things;
        std::vector<int> rootOf;
        size_t at = 0;
        /// The things under root `root`, which comes after every root taken before.
        std::span<const T* const> Take(int root) {
            // Only the next thing's root is compared, so a skipped root that holds things would
            // leave the cursor stuck and later roots empty. The span points into `things`, which
            // must outlive it unchanged.
            const size_t from = at;
            while (at < things.size() && rootOf[at] == root) ++at;
            return {things.data() + from, at - from};
        }
    };
    template <class T>
    Sorted<T> Sort(const std::vector<T*>& made) {
        // A parent's key is the start of its child's, so {2}, {2, 0}, {2, 0, 1}, {2, 1} sort depth
        // first. Objects outside this scene have an empty key and are dropped, so `key.front()`
        // below has a value to read.
        std::vector<std::pair<std::vector<int>, const T*>> keyed;
        for (const T* t : made)
            if (std::vector<int> key = KeyOf(t->gameObject()); !key.empty())
                keyed.emplace_back(std::move(key), t);
        // Stable: components of one kind on one object keep the order they were added in.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        Sorted<T> out;
        for (auto& [key, t] : keyed) {
            out.things.push_back(t);
            out.rootOf.push_back(key.front());
        }
        return out;
    }

private:
    /// The root's place, then the sibling places down to `g`; empty when its root is not the scene's.
    std::vector<int> KeyOf(const GameObject* g) {
        std::vector<int> key;
        // Climbs to the root, so places are collected deepest first: the second child of the third
        // root gives 1, then 2, and is turned round to {2, 1}.
        for (; g->parent(); g = g->parent()) key.push_back(PlaceAmongSiblings(g));
        const auto root = roots_.find(g);
        if (root == roots_.end()) return {};
        key.push_back(root->second);
        std::reverse(key.begin(), key.end());
        return key;
    }
    int PlaceAmongSiblings(const GameObject* g) {
        // Numbers all children of a parent when the first of them is asked for. The numbers are
        // not refreshed, so the tree must not change while this order is in use.
        auto [places, fresh] = siblings_.try_emplace(g->parent());
        if (fresh) {
            int i = 0;
            for (const engine::Transform* ch : g->parent()->transform().children())
                places->second.emplace(ch->gameObject(), i++);
        }
        return places->second.at(g);
    }
    std::unordered_map<const GameObject*, int> roots_;
    std::unordered_map<const GameObject*, std::unordered_map<const GameObject*, int>> siblings_;
};

}  // namespace

// Blends the measured speed with the old one: an old 1 and a measured 2 give 0.4 * 1 + 0.6 * 2 =
// 1.6. Only a track from the frame before is used; a new thing, or one back after a gap, starts at
// zero. When almost no time has passed the old velocity is kept, as the division would blow up. A
// second call for one object in the same frame would zero its velocity.
Vec2 SceneReader::Velocity(const GameObject* key, Vec2 pos) {
    Track& t = tracks_[key];
    Vec2 vel = t.vel;
    const float dt = engine::Time::Current().deltaTime;
    if (t.frame == frame_ - 1 && dt > 1e-5f) {
        const Vec2 d = pos - t.pos;
        // A jump is a pooled object put somewhere new, not a speed.
        if (d.Length() > 1.5f)
            vel = {};
        else
            vel = t.vel * 0.4f + (d / dt) * 0.6f;
    } else if (t.frame != frame_ - 1) {
        vel = {};
    }
    t = {pos, vel, frame_};
    return vel;
}

SceneView SceneReader::Read() {
    // Counted even when nothing can be read, so tracks from before a break don't pass as last
    // frame's. Starting at 1 also keeps a fresh track's -1 from matching.
    ++frame_;
    SceneView v;
    GameManager* gm = GameManager::instance;
    PlayerController* pc = gm ? gm->player : nullptr;
    if (!gm || !gm->level || !pc) return v;
    ReadPlay(v, *gm, *pc);
    ReadPlayer(v.player, *pc);
    ReadCamera(v, *gm);
    if (IsStayMode(v.mode)) ReadStayRules(v, *gm);
    const engine::Scene* scene = engine::Scene::Current();
    // Without a scene the view still goes out ready, with its play state but no things.
    if (!scene) return v;
    Seen seen = Sight(v);
    // Root by root of the scene and kind after kind, each kind as a depth-first walk of the tree meets
    // it: the planners break ties by this order.
    TreeOrder order(*scene);
    auto fish = order.Sort(engine::Listed<Enemy>::InScene(scene));
    auto boosts = order.Sort(engine::Listed<BoostItem>::InScene(scene));
    auto decreases = order.Sort(engine::Listed<DecreaseItem>::InScene(scene));
    auto pearls = order.Sort(engine::Listed<PearlItem>::InScene(scene));
    auto scrolls = order.Sort(engine::Listed<MagicScrollItem>::InScene(scene));
    auto bombs = order.Sort(engine::Listed<BombItem>::InScene(scene));
    auto poison = order.Sort(engine::Listed<PoisonItem>::InScene(scene));
    // Visits every root from 0 up, even one without things, because Take can't step over a root.
    for (int root = 0; root < order.roots(); ++root) {
        ReadFish(v, seen, *gm, fish.Take(root));
        ReadCoefItems<BoostItem>(v, seen, boosts.Take(root), ThingKind::Boost, &BoostItem::boostType);
        ReadCoefItems<DecreaseItem>(v, seen, decreases.Take(root), ThingKind::Decrease,
                                    &DecreaseItem::decreaseType);
        ReadPearls(v, seen, pearls.Take(root));
        ReadScrolls(v, seen, scrolls.Take(root));
        ReadBombs(v, seen, bombs.Take(root));
        ReadPoison(v, seen, poison.Take(root));
    }
    // Waits for the last root: a scroll may be read before the fish it strikes, which have no
    // index until then.
    ReadStrikes(v, seen);
    return v;
}

void SceneReader::ReadPlay(SceneView& v, const GameManager& gm, const PlayerController& pc) {
    v.ready = true;
    v.survival = DataGame::GetGameMode() == GameMode::Testing;
    v.mode = gm.mode;
    v.goal = gm.miniMode;
    v.curLayer = gm.curLayer;
    v.layerCount = static_cast<int>(gm.enemyParents.size());
    const bool alive = pc.gameObject()->activeInHierarchy();
    const CanvasManager* ui = CanvasManager::instance;
    v.won = gm.isWin();
    // The death sequence's flag stays up after a revive, when the fish is back in play.
    const bool revived = pc.isRevive && gm.isPlay();
    // Won, lost and playing exclude each other and a win goes first, so a fish that is inactive
    // after winning is not counted as lost.
    v.lost =
        !v.won && (gm.isLose() || !alive || (ui && (ui->dialogLose() || (ui->animHungerDead() && !revived))));
    v.playing = gm.isPlay() && !v.won && !v.lost;
}

// Leaves `powerTurns` and `powerTime` at their defaults; ReadScrolls fills them later and needs
// the `carnage` and `shielded` flags set here.
void SceneReader::ReadPlayer(PlayerView& p, const PlayerController& pc) {
    p.pos = pc.transform().position().xy();
    p.target = pc.position.xy();
    p.radius = RadiusOf(*pc.gameObject(), 0.5f);
    p.speed = pc.speed;
    p.point = pc.point;
    p.step = pc.curSkinScale;
    p.moving = pc.isMove;
    p.shielded = pc.IsShielded();
    p.carnage = pc.isCarnage;
}

void SceneReader::ReadCamera(SceneView& v, const GameManager& gm) {
    if (const engine::Camera* cam = engine::Camera::main()) {
        // The orthographic size is half the height: 8.9 gives a view 17.8 high, and 8.9 wide at an
        // aspect of 0.5. Without a main camera the default view stays.
        const float h = cam->orthographicSize * 2;
        v.view = {cam->transform().position().xy(), {h * cam->aspect(), h}};
    }
    v.zone = v.view;
    if (gm.levelManage && gm.levelManage->cameraZone) v.zone = gm.levelManage->cameraZone->bounds();
    if (v.survival) {
        // In a view 10 wide centred on 0 this leaves x from -3.5 to 3.5, and the middle 80% of the
        // height.
        v.viewportMin = {0.15f, 0.1f};
        v.viewportMax = {0.85f, 0.9f};
    }
}

SceneReader::Seen SceneReader::Sight(const SceneView& v) {
    Seen s;
    s.view = v.view;
    s.stay = IsStayMode(v.mode);
    // At night only the circle of light around the fish shows anything: a thing counts as seen once
    // it is halfway into the soft edge.
    const CanvasManager* ui = CanvasManager::instance;
    const GameObject* light = ui && ui->vision() ? ui->visionObject() : nullptr;
    s.lightOn = light && light->activeInHierarchy();
    if (s.lightOn) {
        s.lit = light->transform().position().xy();
        // Radii of 2 and 4 at a scale of 1.5 give 4.5. Only the x scale counts, so the light is
        // taken as round.
        s.litRadius = 0.5f * (HudView::NIGHT_CLEAR_RADIUS + HudView::NIGHT_DARK_RADIUS) *
                      light->transform().lossyScale().x;
    }
    s.bossMarked = ui && ui->killBoss();
    return s;
}

bool SceneReader::Seen::Sees(Vec2 pos) const {
    // Comes before the light test, so night hides nothing in a stay level.
    if (stay) return true;
    if (!Near(view, pos)) return false;
    return !lightOn || (pos - lit).Length() <= litRadius;
}

// Fills `things` and `objectOf` together, so one index fits both lists; ReadStrikes rests on that.
// `t.pos` must be set before the call, as the velocity is measured from it.
void SceneReader::Add(SceneView& v, Seen& seen, Thing t, const GameObject& g) {
    t.vel = Velocity(&g, t.pos);
    v.things.push_back(std::move(t));
    seen.objectOf.push_back(&g);
}

void SceneReader::ReadFish(SceneView& v, Seen& seen, const GameManager& gm, Things<Enemy> fish) {
    // Stay levels: the fish placed in the layers, as against those a spawner sent.
    std::unordered_set<const Enemy*> placed;
    if (seen.stay) placed.insert(gm.enemyList.begin(), gm.enemyList.end());
    for (const Enemy* e : fish) {
        const Vec2 pos = e->transform().position().xy();
        // The boss is shown by its marker when it may be eaten.
        const bool markedBoss = e->role == ROLE::BOSS && seen.bossMarked;
        // A marked boss passes from any distance and in the dark. A fish skipped here gets no
        // track this frame, so it starts from zero velocity when it is seen again.
        if (!seen.Sees(pos) && !markedBoss) continue;
        Thing t;
        t.kind = e->role == ROLE::BOSS ? ThingKind::Boss : ThingKind::Fish;
        t.pos = pos;
        t.radius = RadiusOf(*e->gameObject(), 0.5f);
        t.point = e->point;
        t.step = e->curSkinScale;
        t.layer = e->layer;
        t.placed = placed.contains(e);
        Add(v, seen, std::move(t), *e->gameObject());
    }
}

// One body serves both kinds because `op` points at the member holding the item's operation; the
// view stores it as a plain number that means something only together with `kind`.
template <class Item, class Op>
void SceneReader::ReadCoefItems(SceneView& v, Seen& seen, Things<Item> items, ThingKind kind, Op Item::*op) {
    for (const Item* item : items) {
        Thing t;
        t.kind = kind;
        t.pos = item->transform().position().xy();
        if (!seen.Sees(t.pos)) continue;
        t.radius = RadiusOf(*item->gameObject(), 0.4f);
        t.coef = item->coef;
        t.op = static_cast<int>(item->*op);
        t.layer = item->layer;
        t.placed = seen.stay;
        Add(v, seen, std::move(t), *item->gameObject());
    }
}

void SceneReader::ReadPearls(SceneView& v, Seen& seen, Things<PearlItem> pearls) {
    for (const PearlItem* pe : pearls) {
        Thing t;
        t.kind = ThingKind::Pearl;
        t.pos = pe->transform().position().xy();
        if (!seen.Sees(t.pos)) continue;
        t.radius = RadiusOf(*pe->gameObject(), 0.4f);
        t.point = pe->pearl;
        t.layer = pe->layer;
        t.placed = seen.stay;
        Add(v, seen, std::move(t), *pe->gameObject());
    }
}

void SceneReader::ReadScrolls(SceneView& v, Seen& seen, Things<MagicScrollItem> scrolls) {
    PlayerView& p = v.player;
    for (const MagicScrollItem* s : scrolls) {
        if (s->IsPowerOn()) {  // already taken: its power is running
            // A running scroll updates the player instead of becoming a thing, and only while the
            // player still shows its effect. If two qualify, the later one in scene order
            // overwrites the first.
            const bool rage = s->scrollType == ScrollType::Red && p.carnage;
            const bool shield = s->scrollType == ScrollType::Blue && p.shielded;
            if (rage || shield) {
                const bool turns =
                    rage ? s->carnage.duration == Duration::Turns : s->shield.duration == Duration::Turns;
                // Held at 1 or more for a power that counts fish, so a counter of 0 while the
                // effect still shows doesn't read as no power.
                p.powerTurns = turns ? std::max(1, rage ? s->carnage.turns : s->shield.turns) : -1;
                p.powerTime = rage ? s->carnage.time : s->shield.time;
            }
            continue;
        }
        Thing t;
        t.kind = ThingKind::Scroll;
        t.pos = s->transform().position().xy();
        if (!seen.Sees(t.pos)) continue;
        t.radius = RadiusOf(*s->gameObject(), 0.4f);
        t.op = static_cast<int>(s->scrollType);
        t.coef = s->carnage.turns;
        if (s->scrollType == ScrollType::Red)
            t.power = {s->carnage.duration, s->carnage.time, s->carnage.turns};
        if (s->scrollType == ScrollType::Blue)
            t.power = {s->shield.duration, s->shield.time, s->shield.turns};
        t.layer = s->layer;
        t.placed = seen.stay;
        // Must stay before Add: the current size is the index the scroll is about to get.
        if (s->scrollType == ScrollType::Black) seen.lightning.push_back({v.things.size(), s});
        Add(v, seen, std::move(t), *s->gameObject());
    }
}

void SceneReader::ReadBombs(SceneView& v, Seen& seen, Things<BombItem> bombs) {
    for (const BombItem* b : bombs) {
        if (b->IsExploding()) continue;
        Thing t;
        t.kind = ThingKind::Bomb;
        t.pos = b->transform().position().xy();
        if (!seen.Sees(t.pos)) continue;
        t.radius = RadiusOf(*b->gameObject(), 0.35f);
        t.layer = b->layer;
        Add(v, seen, std::move(t), *b->gameObject());
    }
}

void SceneReader::ReadPoison(SceneView& v, Seen& seen, Things<PoisonItem> clouds) {
    for (const PoisonItem* po : clouds) {
        Thing t;
        t.kind = ThingKind::Poison;
        t.pos = po->transform().position().xy();
        // Stands when the cloud has no collider: a box 1 by 1 around its position. Otherwise
        // centre and size both come from the collider's bounds.
        t.half = {0.5f, 0.5f};
        if (const auto* c = po->GetComponent<engine::Collider2D>()) {
            const engine::Rect r = c->bounds();
            t.pos = r.center;
            t.half = r.size * 0.5f;
        }
        t.point = po->damePerSec;
        // A cloud is seen where its nearest part to the light is.
        const Vec2 nearest{std::clamp(seen.lit.x, t.pos.x - t.half.x, t.pos.x + t.half.x),
                           std::clamp(seen.lit.y, t.pos.y - t.half.y, t.pos.y + t.half.y)};
        // Without a light a cloud is kept however far away it is. With the light at x = 5 and a
        // cloud from -2 to 2, the nearest x is 2, so a lit edge is enough.
        if (seen.lightOn && !seen.Sees(nearest)) continue;
        Add(v, seen, std::move(t), *po->gameObject());
    }
}

void SceneReader::ReadStrikes(SceneView& v, const Seen& seen) {
    // What each black scroll strikes, by the things the fish are.
    for (auto [index, scroll] : seen.lightning)
        for (const DamagedEnemy& d : scroll->damagedEnemies) {
            // Null entries and fish that were not read are passed over. For a scroll at index 3
            // and its fish at index 7, a damage of 20 is stored as {7, 20} on things[3].
            const Enemy* e = d.enemy.get();
            if (!e) continue;
            const auto at = std::find(seen.objectOf.begin(), seen.objectOf.end(), e->gameObject());
            if (at != seen.objectOf.end())
                v.things[index].strikes.push_back({static_cast<int>(at - seen.objectOf.begin()), d.damage});
        }
}

void SceneReader::ReadStayRules(SceneView& v, const GameManager& gm) {
    if (const LevelManager* lm = gm.levelManage) {
        v.pointTable = lm->isSetEvolve ? lm->pointScale : DEFAULT_POINT_SCALE;
        std::vector<Vec2> groups;
        for (const GameObject* g : gm.enemyParents) groups.push_back(g->transform().position().xy());
        v.pans = StaySearch::OpenSeconds(groups, lm->isChains);
    }
    if (const CanvasManager* ui = CanvasManager::instance; ui && ui->hunger()) {
        v.hungerTime = ui->hungerTime();
        // The bar's value is the share left: at 0.75 of a 30 s bar, (1 - 0.75) * 30 = 7.5 s have
        // run.
        v.hungry = (1 - ui->hungerValue()) * ui->hungerTime();
    }
}

}  // namespace reefbite::bot
