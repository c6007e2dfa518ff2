#pragma once
// The home's decorative fish: faint silhouettes that swim across the background picture, each at
// its own height and speed, and start again from the far side once they are past it, for as long
// as the home lives. The swim range is 1.05 times the picture's width to either side of its
// centre, so a fish always enters and leaves off screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace reefbite {

class FishBackground;

class BackgroundAnim : public engine::Component {
public:
    enum class Direction { Left = 0, Right = 1 };

    /// The picture whose width sets the swim range (a UI element: its laid-out rectangle).
    engine::GameObject* background = nullptr;
    std::vector<FishBackground*> fishes;
    bool isMoveFishes = true;

    /// Hides every fish; mirrored (facing world left), it swaps every fish's direction.
    void Awake() override;
    void Start() override;
    /// Back on screen (the home reopened): the swims carry on from where the fish were.
    void OnEnable() override;
    /// Shows every fish and starts its swim.
    void MoveFishes();
    /// The picture's width in this element's parent units (0 before the first layout).
    float BackgroundWidth() const;

private:
    engine::Routine Swim(FishBackground* fish);
    bool started_ = false;
    std::vector<engine::RoutineHandle> swims_;
};

class FishBackground : public engine::Component {
public:
    BackgroundAnim::Direction direction = BackgroundAnim::Direction::Right;
    /// Distance a frame is speed x the physics step length.
    float speed = 1;
    /// Set once the swim has put the fish at its starting end.
    bool placed = false;
};

}  // namespace reefbite
