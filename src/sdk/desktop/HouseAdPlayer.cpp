/*
 * Holds the state of at most one full-screen ad, its reward countdown and the two view ads, and
 * tells a listener when that state changes. Present() starts an ad, Update() pays its reward once,
 * and PressClose() ends it.
 */
#include "sdk/desktop/HouseAdPlayer.h"

#include <algorithm>

#include "sdk/SdkTimeline.h"

namespace reefbite::sdk {

void HouseAdPlayer::Awake() {
    instance = this;
}

void HouseAdPlayer::OnDestroy() {
    // A newer player may have taken over the pointer; then it stays.
    if (instance == this) instance = nullptr;
}

void HouseAdPlayer::Changed() {
    // A copy: the listener may replace itself.
    if (auto listener = changed_) listener();
}

bool HouseAdPlayer::Present(FullScreen ad) {
    if (showing_) return false;
    ad_ = std::move(ad);
    rewardDue_ = ad_.rewardSeconds > 0;
    showing_ = true;
    shownAt_ = SdkTimeline::Now();
    Changed();
    return true;
}

double HouseAdPlayer::countdownLeft() const {
    if (!showing_ || !rewardDue_) return 0;
    return std::max(0.0, ad_.rewardSeconds - (SdkTimeline::Now() - shownAt_));
}

bool HouseAdPlayer::PressClose() {
    if (!showing_) return false;
    showing_ = false;
    rewardDue_ = false;
    // Taken out, and the state cleared, before the call: the callback can then present the next ad
    // at once.
    auto onClose = std::move(ad_.onClose);
    ad_ = {};
    Changed();
    if (onClose) onClose();
    return true;
}

bool HouseAdPlayer::PressCallToAction() {
    if (!showing_) return false;
    // Called through a copy, since the handler may close the ad and so reset ad_.
    if (auto onClick = ad_.onClick) onClick();
    // A rewarded ad stays up, so its countdown goes on.
    if (ad_.rewardSeconds <= 0) PressClose();
    return true;
}

void HouseAdPlayer::Update() {
    if (showing_ && rewardDue_ && countdownLeft() <= 0) {
        rewardDue_ = false;  // the reward comes once
        if (auto onReward = ad_.onReward) onReward();
        Changed();
    }
}

void HouseAdPlayer::SetBannerVisible(bool v) {
    if (banner_ == v) return;
    banner_ = v;
    Changed();
}

void HouseAdPlayer::SetMRecVisible(bool v) {
    if (mrec_ == v) return;
    mrec_ = v;
    Changed();
}

void HouseAdPlayer::ClickView(AdFormat format) {
    // Formats other than these two count as not shown, so their clicks are dropped.
    const bool shown = format == AdFormat::Banner ? banner_ : format == AdFormat::MRec && mrec_;
    if (shown && onViewClicked) onViewClicked(format);
}

}  // namespace reefbite::sdk
