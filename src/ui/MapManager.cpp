/*
 * Spreads the saved map number to the chooser's entries and to the home's picture, reading it
 * afresh on each call.
 */
#include "ui/MapManager.h"

#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/MainHome.h"
#include "ui/MapItem.h"

namespace reefbite {

void MapManager::Awake() {
    instance = this;
}

void MapManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MapManager::Start() {
    gameObject()->SetActive(false);
    if (auto* group = GetComponent<engine::ui::CanvasGroup>()) group->alpha = 1;
}

void MapManager::ChooseMap() {
    const int current = DataGame::instance ? DataGame::instance->GetCurrentMap() : 0;
    // With map 2 saved, mapItems[2] is marked and the others unmarked; a null slot is skipped but
    // still takes up its index.
    for (size_t i = 0; i < mapItems.size(); ++i)
        if (mapItems[i]) mapItems[i]->IsChooseMap(static_cast<int>(i) == current);
    if (MainHome::instance) MainHome::instance->SetMainHomeMap();
}

}  // namespace reefbite
