#pragma once
// The player of the desktop stand-ins' house ads: which full-screen ad is up (interstitial, rewarded
// video, rewarded interstitial, app-open), its reward countdown, and whether the banner and the medium
// rectangle are shown. It decides nothing about looks: the game's house-ad view draws what it holds and
// reports the player's presses (close, the call to action, a tap on the banner) back to it.
//
// Closing a rewarded ad before its countdown ends skips the reward. The countdown runs on the engine's
// real-time clock, so a headless run rewards at the same frame every time.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/IAdMediationSdk.h"

namespace reefbite::sdk {

class HouseAdPlayer : public engine::Component {
public:
    static inline HouseAdPlayer* instance = nullptr;

    struct FullScreen {
        AdFormat format = AdFormat::Interstitial;
        double rewardSeconds = 0;  // > 0: a rewarded ad whose reward comes after this long
        std::function<void()> onReward;
        std::function<void()> onClick;
        std::function<void()> onClose;
    };

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Puts a full-screen ad up; false (and nothing changes) when one is already showing.
    bool Present(FullScreen ad);
    bool showingFullScreen() const { return showing_; }
    AdFormat fullScreenFormat() const { return ad_.format; }
    /// The countdown's length of the ad showing (0: no reward to wait for).
    double rewardSeconds() const { return showing_ ? ad_.rewardSeconds : 0; }
    /// Seconds left before the reward (0 when none is due or it has been earned).
    double countdownLeft() const;
    /// The ad showing has paid its reward.
    bool rewardEarned() const { return showing_ && ad_.rewardSeconds > 0 && !rewardDue_; }
    /// The close button: ends the full-screen ad. False when none is showing.
    bool PressClose();
    /// The call to action of the ad showing: reports a click. Ads without a reward close with it (the
    /// game the ad promotes is the one already running).
    bool PressCallToAction();

    void SetBannerVisible(bool v);
    void SetMRecVisible(bool v);
    bool bannerVisible() const { return banner_; }
    bool mrecVisible() const { return mrec_; }
    /// A tap on the banner or the medium rectangle.
    void ClickView(AdFormat format);
    std::function<void(AdFormat)> onViewClicked;

    /// Runs after every change a view must show at once: an ad put up or closed, the reward earned, the
    /// banner or the medium rectangle shown or hidden. One listener (the view); empty to stop.
    void SetChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

private:
    void Changed();

    FullScreen ad_;
    bool showing_ = false;
    bool rewardDue_ = false;
    double shownAt_ = 0;
    bool banner_ = false, mrec_ = false;
    std::function<void()> changed_;
};

}  // namespace reefbite::sdk
