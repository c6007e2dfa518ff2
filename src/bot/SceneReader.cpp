#include "bot/SceneReader.h"

#include <algorithm>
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

float RadiusOf(const GameObject& g, float fallback) {
    if (const auto* c = g.GetComponent<engine::Collider2D>()) {
        const engine::WorldShape s = c->GetWorldShape();
        if (s.kind == engine::WorldShape::Kind::Circle) return s.radius;
        return std::max(s.half.x, s.half.y);
    }
    return fallback;
}

bool Near(const engine::Rect& view, Vec2 p) {
    const engine::Rect wide{view.center, view.size + Vec2{2 * kSeeBeyond, 2 * kSeeBeyond}};
    return wide.Contains(p);
}

}  // namespace

Vec2 SceneReader::Velocity(const GameObject* key, Vec2 pos) {
    Track& t = tracks_[key];
    Vec2 vel = t.vel;
    const float dt = engine::Time::deltaTime;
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
    if (!scene) return v;
    Seen seen = Sight(v);
    ReadFish(v, seen, *gm, *scene);
    ReadCoefItems<BoostItem>(v, seen, *scene, ThingKind::Boost, &BoostItem::boostType);
    ReadCoefItems<DecreaseItem>(v, seen, *scene, ThingKind::Decrease, &DecreaseItem::decreaseType);
    ReadPearls(v, seen, *scene);
    ReadScrolls(v, seen, *scene);
    ReadBombs(v, seen, *scene);
    ReadPoison(v, seen, *scene);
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
    v.won = gm.isWin;
    // The death sequence's flag stays up after a revive, when the fish is back in play.
    const bool revived = pc.isRevive && gm.isPlay;
    v.lost =
        !v.won && (gm.isLose || !alive || (ui && (ui->dialogLose() || (ui->animHungerDead() && !revived))));
    v.playing = gm.isPlay && !v.won && !v.lost;
}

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
        const float h = cam->orthographicSize * 2;
        v.view = {cam->transform().position().xy(), {h * cam->aspect(), h}};
    }
    v.zone = v.view;
    if (gm.levelManage && gm.levelManage->cameraZone) v.zone = gm.levelManage->cameraZone->bounds();
    if (v.survival) {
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
        s.litRadius = 0.5f * (HudView::NIGHT_CLEAR_RADIUS + HudView::NIGHT_DARK_RADIUS) *
                      light->transform().lossyScale().x;
    }
    s.bossMarked = ui && ui->killBoss();
    return s;
}

bool SceneReader::Seen::Sees(Vec2 pos) const {
    if (stay) return true;
    if (!Near(view, pos)) return false;
    return !lightOn || (pos - lit).Length() <= litRadius;
}

void SceneReader::Add(SceneView& v, Seen& seen, Thing t, const GameObject& g) {
    t.vel = Velocity(&g, t.pos);
    v.things.push_back(std::move(t));
    seen.objectOf.push_back(&g);
}

void SceneReader::ReadFish(SceneView& v, Seen& seen, const GameManager& gm, const engine::Scene& scene) {
    // Stay levels: the fish placed in the layers, as against those a spawner sent.
    std::unordered_set<const Enemy*> placed;
    if (seen.stay) placed.insert(gm.enemyList.begin(), gm.enemyList.end());
    for (const Enemy* e : engine::Listed<Enemy>::InScene(&scene)) {
        const Vec2 pos = e->transform().position().xy();
        // The boss is shown by its marker when it may be eaten.
        const bool markedBoss = e->role == ROLE::BOSS && seen.bossMarked;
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

template <class Item, class Op>
void SceneReader::ReadCoefItems(SceneView& v, Seen& seen, const engine::Scene& scene, ThingKind kind,
                                Op Item::*op) {
    for (const Item* item : engine::Listed<Item>::InScene(&scene)) {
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

void SceneReader::ReadPearls(SceneView& v, Seen& seen, const engine::Scene& scene) {
    for (const PearlItem* pe : engine::Listed<PearlItem>::InScene(&scene)) {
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

void SceneReader::ReadScrolls(SceneView& v, Seen& seen, const engine::Scene& scene) {
    PlayerView& p = v.player;
    for (const MagicScrollItem* s : engine::Listed<MagicScrollItem>::InScene(&scene)) {
        if (s->IsPowerOn()) {  // already taken: its power is running
            const bool rage = s->scrollType == ScrollType::Red && p.carnage;
            const bool shield = s->scrollType == ScrollType::Blue && p.shielded;
            if (rage || shield) {
                const bool turns =
                    rage ? s->carnage.duration == Duration::Turns : s->shield.duration == Duration::Turns;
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
        if (s->scrollType == ScrollType::Black) seen.lightning.push_back({v.things.size(), s});
        Add(v, seen, std::move(t), *s->gameObject());
    }
}

void SceneReader::ReadBombs(SceneView& v, Seen& seen, const engine::Scene& scene) {
    for (const BombItem* b : engine::Listed<BombItem>::InScene(&scene)) {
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

void SceneReader::ReadPoison(SceneView& v, Seen& seen, const engine::Scene& scene) {
    for (const PoisonItem* po : engine::Listed<PoisonItem>::InScene(&scene)) {
        Thing t;
        t.kind = ThingKind::Poison;
        t.pos = po->transform().position().xy();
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
        if (seen.lightOn && !seen.Sees(nearest)) continue;
        Add(v, seen, std::move(t), *po->gameObject());
    }
}

void SceneReader::ReadStrikes(SceneView& v, const Seen& seen) {
    // What each black scroll strikes, by the things the fish are.
    for (auto [index, scroll] : seen.lightning)
        for (const DamagedEnemy& d : scroll->damagedEnemies) {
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
        v.hungry = (1 - ui->hungerValue()) * ui->hungerTime();
    }
}

}  // namespace reefbite::bot
