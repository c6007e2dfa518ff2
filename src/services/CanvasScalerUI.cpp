/*
 * Fits the canvas on this object to the screen and turns remote values into label text. Update
 * compares the current screen size with the last one handled and calls SetScale when they differ,
 * while the labels change when SetText is called.
 */
#include "services/CanvasScalerUI.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/remoteconfig/VantorRemoteConfig.h"

namespace reefbite {

void CanvasScalerUI::Awake() {
    SetScale();
}

void CanvasScalerUI::Update() {
    const engine::Vec2 screen{static_cast<float>(engine::Screen::Current().width),
                              static_cast<float>(engine::Screen::Current().height)};
    if (screen != scaledFor_) SetScale();
}

void CanvasScalerUI::SetScale() {
    // Recorded before the early returns, so a switched-off scaler or an object without a canvas
    // does not rerun this every frame. Turning AutoScale on later takes effect at the next size
    // change or direct call.
    scaledFor_ = {static_cast<float>(engine::Screen::Current().width),
                  static_cast<float>(engine::Screen::Current().height)};
    if (!AutoScale) return;
    engine::ui::Canvas* canvas = GetComponent<engine::ui::Canvas>();
    if (!canvas) return;
    // A root canvas's rectangle is the screen.
    canvas->matchWidthOrHeight = engine::ui::Canvas::MatchForRect(scaledFor_, canvas->referenceResolution);
}

std::string CanvasScalerUI::CappingText() {
    return VantorRemoteConfig::GetStringConfig("cappingtimeinter", "xxx");
}

std::string CanvasScalerUI::AdsSwitchText() {
    return VantorRemoteConfig::GetBoolConfig("isturnonads", false) ? "True" : "False";
}

void CanvasScalerUI::SetText() {
    if (txt) txt->SetText(CappingText());
    if (txt2) txt2->SetText(AdsSwitchText());
}

void CanvasScalerUI::FetchNow() {
    VantorRemoteConfig::FetchDataNow();
}

}  // namespace reefbite
