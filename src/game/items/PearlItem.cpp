/*
 * Sets up a pearl's shell and worth label when it wakes, and on the bite credits its worth to the
 * level and takes the item out of play.
 */
#include "game/items/PearlItem.h"

#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/items/ItemLook.h"
#include "game/play/GameManager.h"
#include "game/play/LevelManager.h"
#include "game/play/PlayDisplay.h"

namespace reefbite {

void PearlItem::Awake() {
    ItemInGame::Awake();
    // The shell and label the template did not set: the own sprite and "TextPearl".
    if (!shield) shield = GetComponent<engine::SpriteRenderer>();
    if (engine::GameObject* g = gameObject()->Find("TextPearl"); g && !textPearl)
        textPearl = g->GetComponent<engine::TextLabel>();
    // Called after the lookups, so the worth set by the template reaches the label and the shell
    // look its sprite.
    SetPearl(pearl);
    SetShield();
}

void PearlItem::SetShield() {
    ItemLook::Show(shield, listShields, shieldNum, "shieldNum");
}

void PearlItem::SetPearl(int value) {
    // A worth of -3 becomes 1, but 0 stays 0.
    pearl = value < 0 ? 1 : value;
    if (textPearl) textPearl->SetText(std::to_string(pearl));
}

void PearlItem::AddPearl() {
    if (PlayDisplay::current && DataGame::instance)
        PlayDisplay::current->SetPearl(DataGame::instance->GetCurrentPearl(), false, 1.0f);
    // Without a level manager nothing is credited, yet the item still disappears.
    if (GameManager* gm = GameManager::instance; gm && gm->levelManage) gm->levelManage->AddPearl(pearl);
    gameObject()->SetActive(false);
}

}  // namespace reefbite
