#pragma once
// A bomb floating in a level (placed, or dropped by a bomb spawner). Around it lies a wider trigger,
// its boundary, tagged "BombBoundary": an unshielded player fish entering it slows the game to a
// fifth (the player fish does that), giving the player a moment to swerve. Touching the bomb itself
// makes it explode: an unshielded fish dies, a shielded one plays on; either way the blast ring
// spreads, time runs at normal speed again and the bomb is gone. A bomb that drifts out of the camera
// zone deactivates and so returns to its spawner's pool.
#include "engine/core/Listed.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/items/ItemInGame.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace reefbite {

class PlayerController;

class BombItem : public ItemInGame, public engine::Listed<BombItem> {
public:
    /// The bomb's look (hidden while it explodes).
    engine::SpriteRenderer* itemSprite = nullptr;
    /// The fish that touched it.
    engine::Ref<PlayerController> player;
    /// The explosion, shown when it explodes (on the "Explosion" child).
    engine::ParticleSystem* explodeVfx = nullptr;
    /// The child trigger area tagged "BombBoundary".
    engine::GameObject* boundary = nullptr;
    /// Whether the boundary is shown (and so slows the game).
    bool isSlow = true;

    /// Finds the children the template did not wire ("Explosion", "Boundary").
    void Awake() override;
    /// Armed again: the sprite shows, the boundary by isSlow, no explosion.
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    /// Starts the explosion; `isDead` kills the player fish.
    void PlayExplode(bool isDead);
    /// Between the touch and the bomb's end.
    bool IsExploding() const { return exploding_; }

private:
    engine::Routine explode(bool isDead);
    /// A ring from the blast pool, at the bomb.
    void SpreadBlast();

    bool exploding_ = false;
};

}  // namespace reefbite
