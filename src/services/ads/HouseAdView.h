#pragma once
// How the house ads of the desktop stand-ins look: Reefbite promoting itself in the game's own art.
// A full-screen ad (interstitial, rewarded video, rewarded interstitial, app-open) shows an underwater
// backdrop, the game's title on a ribbon, a hunting fish with its prey, the pitch, a rating and a
// "Play now" call to action, with an "Ad" badge and the close button "X" at the top; the rewarded
// formats add their countdown ("Reward in 5") and its bar. The banner (320x50 dp) sits at the bottom
// centre, the medium rectangle (300x250 dp) above it.
//
// The view draws what the house-ad player holds (sdk::HouseAdPlayer) and hands the player's presses
// back to it. Its buttons are named so that scripts and tests press them: "HouseAd.Close",
// "HouseAd.PlayNow", "HouseAd.Banner", "HouseAd.MRec".
#include <string>

#include "engine/core/Component.h"

namespace reefbite::sdk {
class HouseAdPlayer;
}

namespace engine {
class GameObject;
namespace ui {
class Canvas;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace reefbite {

class HouseAdView : public engine::Component {
public:
    static constexpr const char* CLOSE_BUTTON = "HouseAd.Close";
    static constexpr const char* CALL_TO_ACTION = "HouseAd.PlayNow";
    static constexpr const char* BANNER = "HouseAd.Banner";
    static constexpr const char* MREC = "HouseAd.MRec";
    /// Above every other canvas of the game.
    static constexpr int SORTING_ORDER = 1000;
    static inline HouseAdView* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// The countdown as shown ("Reward in 5", "Reward earned!"; empty without one).
    std::string countdownText() const;
    /// Makes the view show what the player holds now (it also does so on every change it reports).
    void Sync();
    engine::ui::Canvas* canvas() const { return canvas_; }

private:
    void Build();
    void BuildViews(engine::GameObject* root);
    void BuildFullScreen(engine::GameObject* root);
    void BuildCard(engine::GameObject* parent);
    void Listen();
    void UpdateCountdown();
    /// Tells the screens how much of the bottom the banner covers (Screen::Current().overlayInsets).
    void CoverBottom();

    engine::ui::Canvas* canvas_ = nullptr;
    engine::GameObject* fullScreen_ = nullptr;
    engine::GameObject* countdown_ = nullptr;
    engine::GameObject* videoIcon_ = nullptr;
    engine::GameObject* doneIcon_ = nullptr;
    engine::ui::Text* countdownText_ = nullptr;
    engine::ui::Image* countdownFill_ = nullptr;
    engine::ui::Text* headline_ = nullptr;
    engine::ui::Text* hint_ = nullptr;
    engine::ui::Text* callToAction_ = nullptr;
    engine::GameObject* playIcon_ = nullptr;
    engine::GameObject* nextIcon_ = nullptr;
    engine::GameObject* banner_ = nullptr;
    engine::GameObject* mrec_ = nullptr;
    sdk::HouseAdPlayer* listeningTo_ = nullptr;
};

}  // namespace reefbite
