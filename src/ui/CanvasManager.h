#pragma once
// The single UI controller of play, put together from three parts, each using only the ones below:
//   PlayHud        the in-play display (level title, goal counters, hunger, vision, pearls, dialogs)
//   ResultScreens  the win and lose screens, the death sequence and the level transition
//   BonusBar       the win screen's bonus multiplier
// This class adds the scene hooks: building the view, binding the buttons, the per-frame work (the
// survival stick, the hunger flash, the bonus marker, the boss marker and the keys).
#include <string>

#include "ui/BonusBar.h"

namespace reefbite {

class Tutorial;

class CanvasManager final : public BonusBar {
public:
    static inline CanvasManager* instance = nullptr;
    /// The in-play tutorial (the play controller's `tutor`).
    Tutorial* tutorial() const { return tutorial_; }

    CanvasManager();
    ~CanvasManager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void BindButtons();
    void Bind(const std::string& name, void (CanvasManager::*fn)());

    Tutorial* tutorial_ = nullptr;
};

}  // namespace reefbite
