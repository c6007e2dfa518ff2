#pragma once
// The player's fish: the component on the "Player" child of every level.
//
// It is built from four parts, each a class of its own, each using only the ones below it:
//   PlayerLooks       skin, hat, trail, drawing layer
//   PlayerMovement    steering: tap or hold in the move levels, the joystick in survival, a dash at a
//                     tapped fish in the stay levels
//   PlayerPoints      the points model: SetPoint resizes the fish, picks the stage of its skin,
//                     updates the floating points label and reports to the level goal
//   PlayerEncounters  fish and items met: eat at the bite, be caught, fight the last fish, mutate,
//                     poison, shield, revive, starve
// This class adds what ties them to the scene: the live instance and the start-up hooks.
#include "game/player/PlayerEncounters.h"

namespace reefbite {

class PlayerController final : public PlayerEncounters {
public:
    /// The player fish of the live level; each new level's player replaces it.
    static inline PlayerController* instance = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace reefbite
