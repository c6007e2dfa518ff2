#include "game/items/ItemInGame.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/play/GameManager.h"
#include "game/play/LevelBuilder.h"
#include "game/play/PlayDisplay.h"
#include "game/player/PlayerController.h"

namespace reefbite {

void ItemInGame::Awake() {
    _cursor = engine::Vec2{};
    _objectsHit.clear();
}

void ItemInGame::Start() {
    if (auto* entity = GetComponent<LevelEntity>()) layer = entity->layer;
}

void ItemInGame::OnTap() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // A tap during the opening zoom or a layer pan is kept for when play resumes (DashAt).
    if (!IsStayMode(gm->mode) || gm->isWin() || gm->isLose()) return;
    // Unlike a fish, an item tests the UI under its own position on screen.
    const engine::Vec3 pos = transform().position();
    engine::Vec2 screen{pos.x, pos.y};
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vec3 s = cam->WorldToScreenPoint(pos);
        screen = engine::Vec2{s.x, s.y};
    }
    if (CheckTouchUI(screen, 0)) return;
    if (gm->curLayer < layer) {
        // The item lies behind a limit that is not open yet.
        gm->CheckLimit();
        return;
    }
    if (PlayDisplay::current) PlayDisplay::current->SetNoticeTapFish(engine::Vec3{}, false);
    if (gm->player) gm->player->DashAt(*gameObject());
}

bool ItemInGame::CheckTouchUI(engine::Vec2 pos, int layerCount) {
    _cursor = pos;
    _objectsHit = engine::ui::EventSystem::RaycastAll(pos);
    return static_cast<int>(_objectsHit.size()) > layerCount;
}

}  // namespace reefbite
