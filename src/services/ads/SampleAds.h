#pragma once
// The ad test panel (shown with --ads-panel): a column of labelled buttons down the left edge, one per
// ad operation, all with placement "test", with a dot that lights up when that format has an ad ready
// and a line with the last result. The buttons are named "SampleAds.VideoReward",
// "SampleAds.INterReward", "SampleAds.Inter", "SampleAds.OnBanner", "SampleAds.OffBanner",
// "SampleAds.MRec" (medium rectangle on and off) and "SampleAds.AppOpen" (leave the game and come
// back, which shows an app-open ad), so scripts press them by name.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Canvas;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace reefbite {

class SampleAds : public engine::Component {
public:
    static inline SampleAds* instance = nullptr;
    /// Below the house ads, above the game's screens.
    static constexpr int SORTING_ORDER = 900;
    /// Where start-up registers the panel's built-in template.
    static constexpr const char* PREFAB_PATH = "Prefabs/SampleAds";

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void VideoReward();
    void INterReward();
    void Inter();
    void OnBanner();
    void OffBanner();
    /// Shows the medium rectangle, or hides it when it is shown.
    void ToggleMRec();
    /// The game goes to the background and comes back: the app-open service shows its ad if it has one.
    void BackToApp();

    /// Presses the panel button with this object name ("SampleAds.VideoReward", ...); false when the
    /// name is not one of the panel's.
    bool Press(const std::string& buttonName);
    /// The panel's status line ("Rewarded video: Finished").
    const std::string& status() const { return status_; }

private:
    void Build();
    void SetStatus(const std::string& text);

    engine::ui::Canvas* canvas_ = nullptr;
    engine::ui::Text* statusText_ = nullptr;
    std::vector<engine::ui::Image*> readyDots_;
    std::string status_;
    bool mrecShown_ = false;
};

}  // namespace reefbite
