#include "game/player/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"
#include "game/enemies/BaseAnimSpine.h"
#include "game/enemies/Enemy.h"
#include "game/play/LabelPlate.h"
#include "game/play/TimeCountManager.h"
#include "game/player/PlayerScene.h"

namespace reefbite {

using engine::GameObject;
using playerfish::Testing;

void PlayerController::Awake() {
    isScale = isMove = isStop = isStart = isRevive = false;
    oriScale = transform().lossyScale().x;
    curScale = oriScale;
    instance = this;
    GameObject* self = gameObject();
    // Anchors the level builder did not wire are found by their names.
    if (!body) body = self->Find("Body");
    if (!bodyTrail) bodyTrail = self->Find("BodyTrail");
    if (!textPoint) textPoint = self->Find("TextPoint");
    if (!shield) shield = self->Find("Shield");
    if (!poofFx) poofFx = self->Find("PoofFx");
    if (!vfxEvolve) vfxEvolve = self->Find("VfxEvolve");
    if (!vfxCarnage) vfxCarnage = self->Find("VfxCarnage");
    // The label node carries the text that shows the points; a template without one gets a plain one.
    if (textPoint && !textPoint->GetComponent<engine::TextLabel>()) {
        auto* label = textPoint->AddComponent<engine::TextLabel>();
        label->SetSortingLayer("Player");  // above every fish body, its own included
        label->sortingOrder = 10;
    }
    if (body && body->childCount() > 1)
        BindSkin(body->GetChild(1));
    else if (!baseAnim)
        baseAnim = GetComponentInChildren<BaseAnimSpine>(true);
    if (bodyTrail && bodyTrail->childCount() > 0) trail = bodyTrail->GetChild(0)->ref();
    position = transform().position();
    oriSpeed = speed;  // Start takes it again; a resize before the first frame must not lose the speed
}

void PlayerController::OnEnable() {
    TimeCountManager::StartTimeCount();
}

void PlayerController::Start() {
    InitTrail(trailNum);
    oriSpeed = speed;
    // In survival every fish wears the skin of its size step: the player's own carries a mark.
    if (GameObject* marker = gameObject()->Find("PlayerMarker")) {
        const bool show = Testing();
        marker->SetActive(show);
        if (show) engine::DOScale(marker->transform(), 1.1f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Its points label wears a golden plate, the others a dark one.
    if (textPoint)
        if (auto* plate = textPoint->GetComponent<LabelPlate>())
            plate->fill = engine::Color::Hex(0x8a5a00, 0.8f);
    if (textPoint)
        if (auto* label = textPoint->GetComponent<engine::TextLabel>())
            label->viewFraction = Testing() ? Enemy::SIZE_STEP_LABEL : 0.0f;
}

void PlayerController::OnDestroy() {
    if (GameObject* d = deadVfx.get()) engine::Destroy(d);
    if (instance == this) instance = nullptr;
}
}  // namespace reefbite
