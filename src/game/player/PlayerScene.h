#pragma once
// What the player fish's parts (looks, movement, points, encounters) ask of the level around them:
// the live game, display and sound, the game mode, and the effect objects they show.
#include "audio/MusicsManager.h"
#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ParticleSystem.h"
#include "game/play/GameManager.h"
#include "game/play/PlayDisplay.h"

namespace reefbite::playerfish {

/// Below this squared distance the fish is where it is going.
inline constexpr float ARRIVED_SQR = 1e-10f;

inline GameManager* Game() {
    return GameManager::instance;
}
inline PlayDisplay* Canvas() {
    return PlayDisplay::current;
}
inline MusicsManager* Sound() {
    return MusicsManager::instance;
}
inline bool Testing() {
    return DataGame::GetGameMode() == GameMode::Testing;
}
inline bool Normal() {
    return DataGame::GetGameMode() == GameMode::Normal;
}

inline Mode CurrentMode() {
    return Game() ? Game()->mode : Mode::Stay;
}
inline bool Playing() {
    return Game() ? Game()->isPlay() : true;
}
inline bool IsCarnage(Mode m) {
    return m == Mode::StayCarnage || m == Mode::MoveCarnage;
}

/// Heading in degrees from the +x axis toward `d`; 0 when `d` is too short to have a direction.
inline float HeadingOf(engine::Vec2 d) {
    if (d.SqrLength() < ARRIVED_SQR) return 0;
    return engine::Vec2::SignedAngle({1, 0}, d.Normalized());
}

inline void SetTimeScale(float t) {
    if (Game()) Game()->SetTimeScale(t);
}

inline bool IsLastFixedFish() {
    return Game() && Game()->enemyCount + 1 == Game()->GetEnemyMax();
}

/// Whether an effect object is showing: its particles emit, or, without particles, it is active.
inline bool EffectPlaying(engine::GameObject* fx) {
    if (!fx->activeInHierarchy()) return false;
    auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>();
    return !ps || ps->isPlaying();
}

/// Shows an effect object (activating it and playing its particles) or stops its emission.
inline void PlayEffect(engine::GameObject* fx, bool play) {
    if (!fx) return;
    if (play) {
        if (EffectPlaying(fx)) return;
        fx->SetActive(true);
        for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
    } else if (EffectPlaying(fx)) {
        for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>()) ps->Stop();
    }
}

/// Shows a pooled effect at `at` with `scale` (nothing when the pool had none to lend). An effect
/// still in use starts again.
inline void PlayEffectAt(engine::GameObject* fx, engine::Vec3 at, engine::Vec3 scale) {
    if (!fx) return;
    fx->transform().SetPosition(at);
    fx->transform().SetLocalScale(scale);
    fx->SetActive(false);
    fx->SetActive(true);
}

/// The camera that moves: the follow camera while it is on, else the main camera.
inline engine::Transform* CameraNode() {
    if (Game())
        if (engine::Transform* node = Game()->CameraNode()) return node;
    return engine::Camera::main() ? &engine::Camera::main()->transform() : nullptr;
}

}  // namespace reefbite::playerfish
