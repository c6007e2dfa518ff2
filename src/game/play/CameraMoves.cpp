// The camera work of a level, owned by the play controller: the opening move that shows the player
// fish and then the level, the layer pans of the stay modes, the move to the player and the zooms.
//
// Every routine advances once per frame by the frame's game time (Time::Current().deltaTime), so a move lasts
// as long on every display; slow motion slows the camera and a time scale of 0 freezes it. The follow camera
// of the move modes drives the main camera's position itself, so "its node" is the main camera's node here;
// only its lens size is its own.
#include <cmath>

#include "data/Choices.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/time/Time.h"
#include "game/play/GameManager.h"
#include "game/play/LevelManager.h"
#include "game/play/PlayDisplay.h"
#include "game/player/PlayerController.h"

namespace reefbite {

using engine::NextFrame;
using engine::Routine;
using engine::Time;
using engine::Vec3;

namespace {

/// Moves `node` to `target` at an even speed over the given time (1 for the opening return): each
/// frame covers the frame's share of the initial distance, never past the target.
Routine StepTowards(engine::Ref<engine::GameObject> node, Vec3 target, float time) {
    if (!node) co_return;
    const float speed = Vec3::Distance(target, node->transform().position()) / time;
    float remaining = time;
    while (remaining > 0) {
        if (!node) co_return;
        engine::Transform& t = node->transform();
        t.SetPosition(Vec3::MoveTowards(t.position(), target, speed * Time::Current().deltaTime));
        remaining -= Time::Current().deltaTime;
        co_await NextFrame();
    }
}

Routine camStartLevel(GameManager* self) {
    self->SetPlay(false);
    engine::Ref<PlayerController> player = self->player ? self->player->ref<PlayerController>() : nullptr;
    if (player) {
        player->isMove = true;
        player->isStop = true;
        player->SetPointScale();
        player->Init(false);
    }
    self->ScaleCam(2, 0);
    self->MoveCamToPlayer(0);
    co_await engine::WaitForSeconds(0.75);

    if (player) player->SetInitPoint(1);
    if (self->camTrans) co_await StepTowards(self->camTrans->gameObject()->ref(), self->camPos, 1.0f);

    if (player) {
        player->isMove = false;
        player->isStop = false;
    }
    self->SetPlay(true);
    if ((self->mode == Mode::StayCarnage || self->mode == Mode::MoveCarnage) && self->levelManage)
        if (PlayDisplay* ui = PlayDisplay::current) ui->DecreaseHunger(self->levelManage->hungerTime);
}

Routine moveCamera(GameManager* self, Mode mode) {
    if (!IsStayMode(mode)) co_return;
    Vec3 offset{};
    const int cur = self->curLayer;
    const int layerCount = self->layers ? self->layers->childCount() : 0;
    if (cur >= 1 && cur < layerCount - 1 && cur < static_cast<int>(self->enemyParents.size()))
        offset = self->enemyParents[static_cast<size_t>(cur - 1)]->transform().position() -
                 self->enemyParents[static_cast<size_t>(cur)]->transform().position();
    self->SetPlay(false);
    float remaining = offset.Length();
    const bool chains = self->levelManage && self->levelManage->isChains;
    // In a chain level the chain-break animation plays first.
    co_await engine::WaitForSeconds(chains ? 1.1 : 0.0);
    const Vec3 direction = remaining > 0 ? offset * (-1.0f / remaining) : Vec3{};
    engine::Ref<engine::GameObject> camNode = self->camTrans ? self->camTrans->gameObject()->ref() : nullptr;
    while (remaining > 0) {
        const float step = static_cast<float>(GameManager::CAM_SPEED) * Time::Current().deltaTime;
        if (camNode) camNode->transform().Translate(direction * (remaining <= step ? remaining : step));
        remaining -= step;
        co_await NextFrame();
    }
    self->moveCameraIE = {};
    // The last layer's pan ends after the win screen has opened: play stays over then.
    if (!self->isWin()) self->SetPlay(true);
}

Routine scaleCamStay(engine::Camera* cam, GameManager* self, float scale, float time) {
    const float rate = (scale - cam->orthographicSize) / time;  // size a game second
    float remaining = time;
    while (remaining > 0) {
        const float size = cam->orthographicSize;
        const float perStep = rate * Time::Current().deltaTime;
        cam->orthographicSize = std::fabs(scale - size) < std::fabs(perStep) ? scale : size + perStep;
        remaining -= Time::Current().deltaTime;
        co_await NextFrame();
    }
    self->SetCamBox();
}

Routine scaleCamMove(engine::FollowCamera* lens, GameManager* self, float scale, float time) {
    const float rate = (scale - lens->orthographicSize) / time;  // size a game second
    while (time >= 0) {
        const float size = lens->orthographicSize;
        const float perStep = rate * Time::Current().deltaTime;
        lens->orthographicSize = std::fabs(scale - size) < std::fabs(perStep) ? scale : size + perStep;
        co_await NextFrame();
        time -= Time::Current().deltaTime;
    }
    self->SetCamBox();
}

}  // namespace

void GameManager::SetCamBox() {
    if (!cam || !camBox) return;
    const float width =
        (cam->ViewportToWorldPoint({1, 0, 0}).x - cam->ViewportToWorldPoint({-1, 0, 0}).x) * 0.5f - 0.4f;
    const float height =
        (cam->ViewportToWorldPoint({0, 1, 0}).y - cam->ViewportToWorldPoint({0, -1, 0}).y) * 0.5f - 0.4f;
    camBox->size = {width, height};
}

void GameManager::CamStartLevel() {
    StopCoroutine(camStartLevelIE);
    camStartLevelIE = StartCoroutine(camStartLevel(this));
}

void GameManager::MoveCamera(Mode m) {
    moveCameraIE = StartCoroutine(moveCamera(this, m));
}

engine::Transform* GameManager::CameraNode() const {
    if (virtualCamera && virtualCamera->gameObject()->activeInHierarchy()) return &virtualCamera->transform();
    return camTrans;
}

Vec3 GameManager::MoveCamToPlayer(float time) {
    time = Choices::CameraTime(time);
    const Vec3 before = camTrans ? camTrans->position() : Vec3{};
    StopCoroutine(moveCamToPlayerIE);
    // The follow camera's node while it drives the view (moving the main camera would be undone).
    engine::Transform* node = CameraNode();
    if (!node || !player) return before;
    const Vec3 p = player->transform().position();
    const Vec3 destination{p.x, p.y, node->position().z};
    if (time == 0) {
        node->SetPosition(destination);
        return before;
    }
    moveCamToPlayerIE = StartCoroutine(StepTowards(node->gameObject()->ref(), destination, time));
    return before;
}

void GameManager::ScaleCam(float scale, float time) {
    if (IsStayMode(mode))
        ScaleCamMode(scale, time, true);
    else
        ScaleCamMode(scale, time, false);
}

void GameManager::ScaleCamMode(float scale, float time, bool isStay) {
    time = Choices::CameraTime(time);
    StopCoroutine(scaleCamIE);
    if (isStay) {
        if (!cam) return;
        if (time == 0) {
            cam->orthographicSize = scale;
            SetCamBox();
            return;
        }
        scaleCamIE = StartCoroutine(scaleCamStay(cam, this, scale, time));
    } else {
        if (!virtualCamera) return;
        if (time == 0) {
            virtualCamera->orthographicSize = scale;
            SetCamBox();
            return;
        }
        scaleCamIE = StartCoroutine(scaleCamMove(virtualCamera, this, scale, time));
    }
}

}  // namespace reefbite
