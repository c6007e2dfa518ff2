#pragma once
// The house ads of the desktop stand-ins, drawn by the game itself in screen space above everything:
// a full-screen ad (interstitial, rewarded video with its countdown, rewarded interstitial, app-open)
// with a close button, a banner at the bottom centre and a medium rectangle above it.
//
// The close button's object name is "HouseAd.Close". Closing a rewarded ad before its countdown ends
// skips the reward. The countdown runs on the engine's real-time clock, so a headless run closes or
// rewards at the same frame every time.
#include <functional>
#include <string>

#include "engine/render/Renderer.h"
#include "sdk/IAdMediationSdk.h"

namespace reefbite::sdk {

class HouseAdView : public engine::Renderer {
public:
    static constexpr const char* CLOSE_BUTTON = "HouseAd.Close";
    static inline HouseAdView* instance = nullptr;

    struct FullScreen {
        AdFormat format = AdFormat::Interstitial;
        double rewardSeconds = 0;  // > 0: a rewarded ad whose reward comes after this long
        std::function<void()> onReward;
        std::function<void()> onClose;
    };

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Draw(engine::DrawList& list) override;

    /// Puts a full-screen ad up (replacing none: false when one is already showing).
    bool Present(FullScreen ad);
    bool showingFullScreen() const { return showing_; }
    AdFormat fullScreenFormat() const { return ad_.format; }
    /// Seconds left before the reward (0 when none is due).
    double countdownLeft() const;
    /// The close button: ends the full-screen ad. False when none is showing.
    bool PressClose();

    void SetBannerVisible(bool v) { banner_ = v; }
    void SetMRecVisible(bool v) { mrec_ = v; }
    bool bannerVisible() const { return banner_; }
    bool mrecVisible() const { return mrec_; }

private:
    engine::Rect CloseRect() const;  // pixels, top-left origin
    FullScreen ad_;
    bool showing_ = false;
    bool rewarded_ = false;
    double shownAt_ = 0;
    bool banner_ = false, mrec_ = false;
    engine::GameObject* closeButton_ = nullptr;  // a child: lives as long as this view
};

}  // namespace reefbite::sdk
