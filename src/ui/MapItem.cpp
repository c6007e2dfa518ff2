/*
 * Turns a tap on one sea into a saved map number, then has the chooser mark its entries again.
 */
#include "ui/MapItem.h"

#include "data/DataGame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Visibility.h"
#include "ui/MapManager.h"

namespace reefbite {

void MapItem::Start() {
    if (!btnChoose) return;
    engine::Ref<MapItem> self = ref<MapItem>();
    btnChoose->AddListener([self] {
        if (MapItem* m = self.get()) m->ChooseMap();
    });
}

void MapItem::ChooseMap() {
    // Saved first, because MapManager::ChooseMap takes no argument and reads the number back from
    // DataGame.
    if (DataGame::instance) DataGame::instance->SetCurrentMap(mapNum);
    if (MapManager::instance) MapManager::instance->ChooseMap();
}

void MapItem::IsChooseMap(bool isChoose) {
    engine::ui::SetShown(choosen, isChoose);
    if (btnChoose) btnChoose->interactable = !isChoose;
}

}  // namespace reefbite
