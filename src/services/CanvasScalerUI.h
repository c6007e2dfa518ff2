#pragma once
// The canvas scaler of every screen's canvas: it picks whether the canvas scales with the screen's
// width or its height so that the whole 1080x1920 layout stays on screen (a tall phone gets a taller
// canvas, a wide window the same layout smaller), and picks again whenever the window changes size.
//
// It doubles as the remote-configuration debug panel: `txt` and `txt2`, when the scene gives them,
// show the remote values the game reads, and `FetchNow` asks the service for fresh values at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Canvas;
class Text;
}  // namespace engine::ui

namespace reefbite {

class CanvasScalerUI : public engine::Component {
public:
    /// Off: the canvas keeps whatever match it was given.
    bool AutoScale = true;
    /// The debug panel's labels: "cappingtimeinter" as text and "isturnonads" as True or False.
    engine::ui::Text* txt = nullptr;
    engine::ui::Text* txt2 = nullptr;

    /// Sets the canvas's width-or-height match for the current screen (nothing when AutoScale is off).
    void SetScale();
    /// Writes the current remote values into the panel's labels.
    void SetText();
    /// Fetches the remote values now, whatever the cache holds.
    static void FetchNow();

    /// The labels' texts for the current remote values.
    static std::string CappingText();
    static std::string AdsSwitchText();

    void Awake() override;
    void Update() override;

private:
    engine::Vec2 scaledFor_{};
};

}  // namespace reefbite
