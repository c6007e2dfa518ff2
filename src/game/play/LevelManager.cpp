/*
 * Starts and stops a level's spawners, counts its pearls and rebuilds its size-step table and
 * background picture. The lists and pointers it works on are public fields filled from outside,
 * and null spawner entries are skipped. InitPearl must run before GetWinPearl, which compares
 * against the list and target stored there. SetMap finds the background through GetMap and takes
 * the new picture from Pooling::instance.
 */
#include "game/play/LevelManager.h"

#include <optional>

#include <cmath>

#include "data/DataGame.h"
#include "data/ShopCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/PoolingEnemy.h"
#include "game/items/PoolingBomb.h"
#include "game/items/PoolingItems.h"
#include "game/items/PoolingScroll.h"
#include "game/play/Pooling.h"

namespace reefbite {

void LevelManager::StartPooling() {
    for (PoolingEnemy* lane : enemiesPool)
        if (lane) lane->MoveEnemies();
    for (PoolingItems* p : itemsPool)
        if (p) p->MoveItems();
    for (PoolingScroll* p : scrollsPool)
        if (p) p->MoveItems();
    for (PoolingBomb* p : bombsPool)
        if (p) p->MoveItems();
}

void LevelManager::StopPooling() {
    // Survival levels never end, so their spawners keep running.
    if (DataGame::GetGameMode() == GameMode::Testing) return;
    for (PoolingEnemy* lane : enemiesPool)
        if (lane) lane->StopPooling();
    for (PoolingItems* p : itemsPool)
        if (p) p->StopPooling();
    for (PoolingScroll* p : scrollsPool)
        if (p) p->StopPooling();
    for (PoolingBomb* p : bombsPool)
        if (p) p->StopPooling();
}

void LevelManager::InitPearl() {
    // Clearing first lets this run again without listing a pearl twice. With no pearlParent the
    // target stays 0, so GetWinPearl is true at once.
    pearls.clear();
    if (pearlParent)
        for (int i = 0; i < pearlParent->childCount(); ++i) pearls.push_back(pearlParent->GetChild(i));
    targetPearl = static_cast<int>(pearls.size());
    currentPearl = 0;
}

// The count is worked out afresh from the active flags on each call: 5 pearls with 2 still active
// give currentPearl 3. A null entry counts as collected.
bool LevelManager::GetWinPearl() {
    int stillThere = 0;
    for (engine::GameObject* p : pearls)
        if (p && p->activeSelf()) ++stillThere;
    currentPearl = targetPearl - stillThere;
    return currentPearl >= targetPearl;
}

engine::GameObject* LevelManager::GetMap() {
    engine::GameObject* bg = gameObject()->Find("Background");
    // A failed search returns null but leaves the last found background in `map`.
    if (bg) map = bg;
    return bg;
}

void LevelManager::CreatSkinScales() {
    CreatSkinScales(ShopCatalogue::MAX_FISH);
}

void LevelManager::CreatSkinScales(int skins) {
    const int n = skins;
    engine::Debug::Log(std::to_string(n));
    // With no skins the existing table stays as it was.
    if (n < 1) return;
    // n entries have n - 1 steps between them, hence the root: from 10 to 10000 with n = 4 the
    // ratio is about 10, giving 10, 100, 1000, 10000.
    const float ratio =
        std::pow(static_cast<float>(maxSkinScalePoint) / static_cast<float>(minSkinScalePoint),
                 1.0f / static_cast<float>(n - 1));
    skinScale.assign(static_cast<size_t>(n), 0);
    skinScale[0] = minSkinScalePoint;
    for (int i = 1; i < n; ++i) {
        // Each entry grows from the rounded integer before it, not from an exact running product.
        const float next = ratio * static_cast<float>(skinScale[static_cast<size_t>(i - 1)]);
        // Halves go to the even neighbour (the default rounding mode).
        skinScale[static_cast<size_t>(i)] = static_cast<int>(std::nearbyint(next));
    }
    engine::Debug::Log("Created!");
}

void LevelManager::SetMap(int mapTheme) {
    engine::GameObject* parent = GetMap();
    // The first child is the picture to be replaced, so a background without children is left
    // alone.
    if (!parent || parent->childCount() == 0) return;
    std::shared_ptr<const engine::Template> picture;
    // The map's picture covers this level's camera zone, as the level's own picture did.
    const std::optional<engine::Vec2> zone =
        cameraZone ? std::optional<engine::Vec2>(cameraZone->size) : std::nullopt;
    if (backgroundType == BackgroundType::Vertical) {
        engine::Debug::Log("Vertical");
        if (Pooling::instance)
            picture = zone ? Pooling::instance->GetVerticalMap(mapTheme, *zone)
                           : Pooling::instance->GetVerticalMap(mapTheme);
    } else {
        engine::Debug::Log("Horizontal");
        if (Pooling::instance)
            picture = zone ? Pooling::instance->GetHorizontalMap(mapTheme, *zone)
                           : Pooling::instance->GetHorizontalMap(mapTheme);
    }
    // A map with no picture keeps the level's own: never an empty sea.
    if (!picture) return;
    // The old picture goes only once a new one is in hand; the new one takes the parent's own
    // position and rotation.
    engine::Destroy(parent->GetChild(0));
    engine::GameObject* g =
        engine::Instantiate(*picture, parent, parent->transform().position(), parent->transform().rotation());
    if (g) g->name = "Background " + std::to_string(mapTheme);
}

}  // namespace reefbite
