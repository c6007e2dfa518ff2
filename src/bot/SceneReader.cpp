/*
 * Turns the live scene into one plain SceneView per call, so the planners never touch game
 * objects. Read fills the play state, the player and the view first, then walks the scene's roots
 * kind by kind, drops what cannot be seen, and passes the rest through one lambda that adds a
 * velocity. Links from scrolls to fish are resolved last, once every thing has its index.
 * Velocities come from positions kept between calls and numbered by a call counter but divided by
 * the engine's frame time, so Read has to run once per game frame.
 */
#include "bot/SceneReader.h"

#include <algorithm>

#include "data/DataGame.h"
#include "engine/core/GameObject.h"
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

// Gives one contact radius for any shape: a circle's own, or the longer half extent of anything
// else, so a box with half extents 0.6 by 0.2 counts as 0.6. The fallback serves objects that have
// no collider.
float RadiusOf(const GameObject& g, float fallback) {
    if (const auto* c = g.GetComponent<engine::Collider2D>()) {
        const engine::WorldShape s = c->GetWorldShape();
        if (s.kind == engine::WorldShape::Kind::Circle) return s.radius;
        return std::max(s.half.x, s.half.y);
    }
    return fallback;
}

// Rect holds a centre and a full size, so the margin is added twice: a 10 by 17.8 view becomes 12
// by 19.8, one unit more on each side.
bool Near(const engine::Rect& view, Vec2 p) {
    const engine::Rect wide{view.center, view.size + Vec2{2 * kSeeBeyond, 2 * kSeeBeyond}};
    return wide.Contains(p);
}

}  // namespace

// Blends the newest displacement with the remembered velocity to damp jitter. With an old speed of
// 2 and a move of 0.06 in 0.02 s (a speed of 3), the result is 0.4 * 2 + 0.6 * 3 = 2.6.
Vec2 SceneReader::Velocity(const GameObject* key, Vec2 pos) {
    // A new key gets a Track whose frame is -1. Read raises the counter to at least 1 before
    // coming here, so -1 never passes for the previous frame and a first sighting has zero
    // velocity.
    Track& t = tracks_[key];
    Vec2 vel = t.vel;
    const float dt = engine::Time::deltaTime;
    // When almost no time has passed, neither branch runs: the old velocity is kept and nothing is
    // divided by a near-zero time.
    if (t.frame == frame_ - 1 && dt > 1e-5f) {
        const Vec2 d = pos - t.pos;
        // A jump is a pooled object put somewhere new, not a speed.
        if (d.Length() > 1.5f)
            vel = {};
        else
            vel = t.vel * 0.4f + (d / dt) * 0.6f;
    } else if (t.frame != frame_ - 1) {
        // The thing was not recorded on the previous read, so its stored position is too old to
        // measure a speed from.
        vel = {};
    }
    // Has to come last, since the lines above still need the old position and frame.
    t = {pos, vel, frame_};
    return vel;
}

SceneView SceneReader::Read() {
    // Counts calls that return early as well, so tracks from before such a gap are not taken for
    // the previous frame.
    ++frame_;
    SceneView v;
    GameManager* gm = GameManager::instance;
    PlayerController* pc = gm ? gm->player : nullptr;
    if (!gm || !gm->level || !pc) return v;
    v.ready = true;
    v.survival = DataGame::GetGameMode() == GameMode::Testing;
    v.mode = gm->mode;
    v.goal = gm->miniMode;
    v.curLayer = gm->curLayer;
    v.layerCount = static_cast<int>(gm->enemyParents.size());
    const bool alive = pc->gameObject()->activeInHierarchy();
    const CanvasManager* ui = CanvasManager::instance;
    v.won = gm->isWin;
    // The death sequence's flag stays up after a revive, when the fish is back in play.
    const bool revived = pc->isRevive && gm->isPlay;
    v.lost =
        !v.won && (gm->isLose || !alive || (ui && (ui->dialogLose() || (ui->animHungerDead() && !revived))));
    // Needs `won` and `lost` settled first. A win also rules out a loss, so at most one of the
    // three is true.
    v.playing = gm->isPlay && !v.won && !v.lost;

    // A reference into the view: the scroll loop further down still writes the power fields
    // through it.
    PlayerView& p = v.player;
    p.pos = pc->transform().position().xy();
    p.target = pc->position.xy();
    p.radius = RadiusOf(*pc->gameObject(), 0.5f);
    p.speed = pc->speed;
    p.point = pc->point;
    p.step = pc->curSkinScale;
    p.moving = pc->isMove;
    p.shielded = pc->IsShielded();
    p.carnage = pc->isCarnage;

    if (const engine::Camera* cam = engine::Camera::main()) {
        // The orthographic size is half the height of the view: 8.9 gives a height of 17.8, and
        // the width follows from the aspect ratio.
        const float h = cam->orthographicSize * 2;
        v.view = {cam->transform().position().xy(), {h * cam->aspect(), h}};
    }
    // The fallback has to be set after the camera has filled the view; a camera zone then replaces
    // it.
    v.zone = v.view;
    if (gm->levelManage && gm->levelManage->cameraZone) v.zone = gm->levelManage->cameraZone->bounds();
    if (v.survival) {
        v.viewportMin = {0.15f, 0.1f};
        v.viewportMax = {0.85f, 0.9f};
    }

    const bool stay = IsStayMode(v.mode);
    if (stay) ReadStayRules(v, *gm);
    // At night only the circle of light around the fish shows anything: a thing counts as seen once
    // it is halfway into the soft edge. The boss is shown by its marker when it may be eaten.
    const GameObject* light = ui && ui->vision() ? ui->visionObject() : nullptr;
    const bool lightOn = light && light->activeInHierarchy();
    const Vec2 lit = lightOn ? light->transform().position().xy() : Vec2{};
    // The limit is the mean of the two radii, scaled with the light object. Radii of 2 and 4 at a
    // scale of 1.5 would give 0.5 * 6 * 1.5 = 4.5 world units.
    const float litRadius = lightOn ? 0.5f * (HudView::NIGHT_CLEAR_RADIUS + HudView::NIGHT_DARK_RADIUS) *
                                          light->transform().lossyScale().x
                                    : 0.0f;
    // Stay levels keep everything, whatever the camera or the light shows, because the plan covers
    // layers that are not open yet. Elsewhere a point has to pass the camera test and, with the
    // light on, the circle test too.
    auto keep = [&](Vec2 pos) {
        if (stay) return true;
        if (!Near(v.view, pos)) return false;
        return !lightOn || (pos - lit).Length() <= litRadius;
    };
    // Runs parallel to `v.things`: the same index means the same thing. Things must be added
    // through `add`, which pushes to both, or the strike indices below would shift.
    std::vector<const GameObject*> objectOf;  // the object of each thing
    std::vector<std::pair<size_t, const MagicScrollItem*>> lightning;
    auto add = [&](Thing t, const GameObject& g) {
        t.vel = Velocity(&g, t.pos);
        v.things.push_back(t);
        objectOf.push_back(&g);
    };
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return v;
    for (GameObject* root : scene->roots()) {
        for (Enemy* e : root->GetComponentsInChildren<Enemy>()) {
            const Vec2 pos = e->transform().position().xy();
            const bool markedBoss = e->role == ROLE::BOSS && ui && ui->killBoss();
            // A boss that is marked gets past both the camera and the light test.
            if (!keep(pos) && !markedBoss) continue;
            Thing t;
            t.kind = e->role == ROLE::BOSS ? ThingKind::Boss : ThingKind::Fish;
            t.pos = pos;
            t.radius = RadiusOf(*e->gameObject(), 0.5f);
            t.point = e->point;
            t.step = e->curSkinScale;
            t.layer = e->layer;
            // Spawned fish are missing from the enemy list and so stay unplaced, which keeps the
            // stay planner from tapping them.
            t.placed =
                stay && std::find(gm->enemyList.begin(), gm->enemyList.end(), e) != gm->enemyList.end();
            add(t, *e->gameObject());
        }
        for (BoostItem* b : root->GetComponentsInChildren<BoostItem>()) {
            Thing t;
            t.kind = ThingKind::Boost;
            t.pos = b->transform().position().xy();
            if (!keep(t.pos)) continue;
            t.radius = RadiusOf(*b->gameObject(), 0.4f);
            t.coef = b->coef;
            // The enum is stored as a bare number whose meaning depends on `kind`; the planners
            // cast it back to the matching type.
            t.op = static_cast<int>(b->boostType);
            t.layer = b->layer;
            t.placed = stay;
            add(t, *b->gameObject());
        }
        for (DecreaseItem* d : root->GetComponentsInChildren<DecreaseItem>()) {
            Thing t;
            t.kind = ThingKind::Decrease;
            t.pos = d->transform().position().xy();
            if (!keep(t.pos)) continue;
            t.radius = RadiusOf(*d->gameObject(), 0.4f);
            t.coef = d->coef;
            t.op = static_cast<int>(d->decreaseType);
            t.layer = d->layer;
            t.placed = stay;
            add(t, *d->gameObject());
        }
        for (PearlItem* pe : root->GetComponentsInChildren<PearlItem>()) {
            Thing t;
            t.kind = ThingKind::Pearl;
            t.pos = pe->transform().position().xy();
            if (!keep(t.pos)) continue;
            t.radius = RadiusOf(*pe->gameObject(), 0.4f);
            t.point = pe->pearl;
            t.layer = pe->layer;
            t.placed = stay;
            add(t, *pe->gameObject());
        }
        for (MagicScrollItem* s : root->GetComponentsInChildren<MagicScrollItem>()) {
            if (s->IsPowerOn()) {  // already taken: its power is running
                const bool rage = s->scrollType == ScrollType::Red && p.carnage;
                const bool shield = s->scrollType == ScrollType::Blue && p.shielded;
                if (rage || shield) {
                    const bool turns =
                        rage ? s->carnage.duration == Duration::Turns : s->shield.duration == Duration::Turns;
                    // A power counted in turns is reported as at least 1, because -1 means it runs
                    // on seconds and 0 is the default when no running scroll was found. If several
                    // scrolls match, the last one visited wins.
                    p.powerTurns = turns ? std::max(1, rage ? s->carnage.turns : s->shield.turns) : -1;
                    p.powerTime = rage ? s->carnage.time : s->shield.time;
                }
                continue;
            }
            Thing t;
            t.kind = ThingKind::Scroll;
            t.pos = s->transform().position().xy();
            if (!keep(t.pos)) continue;
            t.radius = RadiusOf(*s->gameObject(), 0.4f);
            t.op = static_cast<int>(s->scrollType);
            t.coef = s->carnage.turns;
            if (s->scrollType == ScrollType::Red)
                t.power = {s->carnage.duration, s->carnage.time, s->carnage.turns};
            if (s->scrollType == ScrollType::Blue)
                t.power = {s->shield.duration, s->shield.time, s->shield.turns};
            t.layer = s->layer;
            t.placed = stay;
            // Has to come before `add`: the current size is the index this scroll is about to get.
            if (s->scrollType == ScrollType::Black) lightning.push_back({v.things.size(), s});
            add(t, *s->gameObject());
        }
        for (BombItem* b : root->GetComponentsInChildren<BombItem>()) {
            // `placed` is left false for bombs, so the stay planner treats them as obstacles and
            // not as something to tap.
            if (b->IsExploding()) continue;
            Thing t;
            t.kind = ThingKind::Bomb;
            t.pos = b->transform().position().xy();
            if (!keep(t.pos)) continue;
            t.radius = RadiusOf(*b->gameObject(), 0.35f);
            t.layer = b->layer;
            add(t, *b->gameObject());
        }
        for (PoisonItem* po : root->GetComponentsInChildren<PoisonItem>()) {
            Thing t;
            t.kind = ThingKind::Poison;
            t.pos = po->transform().position().xy();
            // Without a collider the cloud counts as a 1 by 1 box around its transform; with one,
            // both the centre and the extents come from the collider's bounds.
            t.half = {0.5f, 0.5f};
            if (const auto* c = po->GetComponent<engine::Collider2D>()) {
                const engine::Rect r = c->bounds();
                t.pos = r.center;
                t.half = r.size * 0.5f;
            }
            t.point = po->damePerSec;
            // A cloud is seen where its nearest part to the light is.
            const Vec2 nearest{std::clamp(lit.x, t.pos.x - t.half.x, t.pos.x + t.half.x),
                               std::clamp(lit.y, t.pos.y - t.half.y, t.pos.y + t.half.y)};
            // With the light at x = 0 reaching 3 units, a cloud centred at x = 5 with half width
            // 2.5 has its nearest point at 2.5 and is kept, though its centre is in the dark.
            if (lightOn && !keep(nearest)) continue;
            add(t, *po->gameObject());
        }
    }
    // What each black scroll strikes, by the things the fish are.
    for (auto [index, scroll] : lightning)
        for (const DamagedEnemy& d : scroll->damagedEnemies) {
            const Enemy* e = d.enemy.get();
            if (!e) continue;
            // A scroll can come before its fish in the scene, hence this second pass. A struck
            // fish that was filtered out has no index, and its strike is left out.
            const auto at = std::find(objectOf.begin(), objectOf.end(), e->gameObject());
            if (at != objectOf.end())
                v.things[index].strikes.push_back({static_cast<int>(at - objectOf.begin()), d.damage});
        }
    return v;
}

// Fills only what the level and the canvas can supply; when either is missing, the defaults of
// SceneView stand.
void SceneReader::ReadStayRules(SceneView& v, const GameManager& gm) {
    if (const LevelManager* lm = gm.levelManage) {
        v.pointTable = lm->isSetEvolve ? lm->pointScale : DEFAULT_POINT_SCALE;
        std::vector<Vec2> groups;
        // The order of the parents is kept, which is what makes the index into `pans` a layer
        // number.
        for (const GameObject* g : gm.enemyParents) groups.push_back(g->transform().position().xy());
        v.pans = StaySearch::OpenSeconds(groups, lm->isChains);
    }
    if (const CanvasManager* ui = CanvasManager::instance; ui && ui->hunger()) {
        v.hungerTime = ui->hungerTime();
        // The bar's value is the share left, while the view wants seconds used: 0.75 left of 30 s
        // gives 7.5.
        v.hungry = (1 - ui->hungerValue()) * ui->hungerTime();
    }
}

}  // namespace reefbite::bot
