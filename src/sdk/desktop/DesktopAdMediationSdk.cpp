/*
 * Simulates an ad network on the desktop: a load waits out its latency on the timeline, a draw
 * decides whether it is filled, and HouseAdPlayer puts the filled ad up. Each format has one Slot
 * with its handlers, unit and flags, which the load, show and view calls all work on. Nothing here
 * locks the slots, so these calls and the timeline's Tick belong on one thread. Scheduled work
 * captures a raw this, so the object must outlive whatever it has put on the timeline.
 */
#include "sdk/desktop/DesktopAdMediationSdk.h"

#include <filesystem>

#include "sdk/desktop/HouseAdPlayer.h"
#include "sdk/desktop/SettingsFile.h"

namespace reefbite::sdk {
namespace {

const std::pair<AdFormat, const char*> FORMAT_KEYS[] = {
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::RewardedInterstitial, "rewardedInterstitial"},
    {AdFormat::Banner, "banner"},
    {AdFormat::MRec, "mrec"},
    {AdFormat::AppOpen, "appOpen"}};

bool IsView(AdFormat f) {
    return f == AdFormat::Banner || f == AdFormat::MRec;
}
bool IsRewarded(AdFormat f) {
    return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
}

}  // namespace

// Stores an entry for every format, even one that ads.json leaves out, because settings() uses
// map::at, which throws on an absent key.
DesktopAdMediationSdk::DesktopAdMediationSdk(const std::string& dataDir, SdkTimeline& timeline)
    : timeline_(timeline) {
    const std::string path = (std::filesystem::path(dataDir) / "ads.json").string();
    const engine::Json j = SettingsFile::Read(path);
    initSeconds = SettingsFile::Number(j, path, "", "initSeconds", 0.5, 0, 600);
    rng_.seed(static_cast<unsigned>(SettingsFile::Number(j, path, "", "seed", 1, 0, 4294967295.0)));
    for (auto [format, key] : FORMAT_KEYS) {
        HouseAdSettings s;
        if (IsView(format)) s.rewardSeconds = 0;
        if (!IsRewarded(format)) s.rewardSeconds = 0;
        const engine::Json* it = j.Find(key);
        if (it && !it->is_object())
            SettingsFile::Report(path + ": " + key + " must be an object; using the defaults");
        if (it && it->is_object()) {
            const std::string at = std::string(key) + ".";
            s.latencySeconds =
                SettingsFile::Number(*it, path, at, "latencySeconds", s.latencySeconds, 0, 3600);
            s.fillRate = SettingsFile::Number(*it, path, at, "fillRate", s.fillRate, 0, 1);
            s.displayFailureRate =
                SettingsFile::Number(*it, path, at, "displayFailureRate", s.displayFailureRate, 0, 1);
            s.revenue = SettingsFile::Number(*it, path, at, "revenue", s.revenue, 0, 1000);
            if (IsRewarded(format))
                s.rewardSeconds =
                    SettingsFile::Number(*it, path, at, "rewardSeconds", s.rewardSeconds, 0.05, 600);
            s.network = SettingsFile::Text(*it, path, at, "network", s.network);
        }
        settings_[format] = s;
    }
}

const HouseAdSettings& DesktopAdMediationSdk::settings(AdFormat format) const {
    return settings_.at(format);
}

// Turns one raw 32-bit number into a fraction in [0, 1): 1073741824 gives 0.25, which passes a
// probability of 0.3 and fails 0.2. Probabilities of 0 and 1 use up no number, so moving a rate to
// or from them shifts the later draws of a seeded run.
bool DesktopAdMediationSdk::Draw(double probability) {
    if (probability >= 1) return true;
    if (probability <= 0) return false;
    // The standard distributions differ between standard libraries; mt19937's raw numbers do not.
    return static_cast<double>(rng_()) / 4294967296.0 < probability;
}

AdInfo DesktopAdMediationSdk::InfoFor(AdFormat format) const {
    auto it = slots_.find(format);
    return AdInfo{it == slots_.end() ? "" : it->second.unit, settings(format).network, AdFormatLabel(format),
                  "", settings(format).revenue};
}

void DesktopAdMediationSdk::InitializeSdk() {
    // A second InitializeSdk may queue this again; the flag lets the handler run once, and it is
    // set first so that the handler already sees IsInitialized() as true.
    timeline_.After(initSeconds, [this] {
        if (isInitialized_) return;
        isInitialized_ = true;
        if (initialized_) initialized_();
    });
}

// Holds one ad per format: while one is loading or ready, a further Load starts nothing and raises
// no event, yet it still replaces the unit that later events carry.
void DesktopAdMediationSdk::Load(AdFormat format, const std::string& adUnitId) {
    Slot& slot = slots_[format];
    slot.unit = adUnitId;
    if (slot.loading || slot.ready) return;
    slot.loading = true;
    timeline_.After(settings(format).latencySeconds, [this, format] {
        Slot& s = slots_[format];
        // Cleared before the handlers run, so that onLoadFailed can call Load again at once to
        // retry.
        s.loading = false;
        if (Draw(settings(format).fillRate)) {
            s.ready = true;
            if (s.events.onLoaded) s.events.onLoaded(s.unit, InfoFor(format));
            UpdateView(format);
        } else if (s.events.onLoadFailed) {
            s.events.onLoadFailed(s.unit, AdError{204, "NoFill", "no house ad to fill the request"});
        }
    });
}

bool DesktopAdMediationSdk::IsReady(AdFormat format, const std::string&) const {
    auto it = slots_.find(format);
    return it != slots_.end() && it->second.ready;
}

void DesktopAdMediationSdk::Show(AdFormat format, const std::string&) {
    Slot& slot = slots_[format];
    const AdInfo info = InfoFor(format);
    if (!slot.ready || !HouseAdPlayer::instance) {
        if (slot.events.onDisplayFailed)
            slot.events.onDisplayFailed(slot.unit, AdError{-23, "FullscreenAdNotReady", "no ad is ready"},
                                        info);
        return;
    }
    // The ad is spent even if the display then fails, so another Load must be filled before the
    // next Show can work.
    slot.ready = false;
    if (Draw(settings(format).displayFailureRate)) {
        // Goes through the timeline, so this failure arrives after Show has returned, unlike the
        // not-ready one above, which is raised inside Show.
        timeline_.After(0, [this, format, info] {
            Slot& s = slots_[format];
            if (s.events.onDisplayFailed)
                s.events.onDisplayFailed(s.unit,
                                         AdError{-5001, "FullscreenAdDisplayFailed", "display failed"}, info);
        });
        return;
    }
    HouseAdPlayer::FullScreen ad;
    ad.format = format;
    ad.rewardSeconds = IsRewarded(format) ? settings(format).rewardSeconds : 0;
    // The player's callbacks look the slot up when they fire, so they use the handlers set by then
    // but carry the info taken at Show.
    ad.onReward = [this, format, info] {
        Slot& s = slots_[format];
        if (s.events.onRewardReceived) s.events.onRewardReceived(s.unit, AdReward{"coins", 1}, info);
    };
    ad.onClick = [this, format, info] {
        Slot& s = slots_[format];
        if (s.events.onClicked) s.events.onClicked(s.unit, info);
    };
    ad.onClose = [this, format, info] {
        Slot& s = slots_[format];
        if (s.events.onHidden) s.events.onHidden(s.unit, info);
    };
    HouseAdPlayer::instance->Present(std::move(ad));
    if (slot.events.onDisplayed) slot.events.onDisplayed(slot.unit, info);
    if (slot.events.onRevenuePaid) slot.events.onRevenuePaid(slot.unit, info);
}

void DesktopAdMediationSdk::CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition) {
    Slot& slot = slots_[format];
    slot.viewCreated = true;
    // The load starts here, but the view appears only once it is both filled and shown, in either
    // order.
    Load(format, adUnitId);
}

void DesktopAdMediationSdk::ShowView(AdFormat format, const std::string&) {
    Slot& slot = slots_[format];
    // Must be read before viewVisible is set. Showing a filled view that is already visible
    // reports no revenue again, while hiding it and showing it again does.
    const bool wasShown = slot.viewVisible && slot.ready;
    slot.viewVisible = true;
    UpdateView(format);
    if (!wasShown && slot.ready && slot.events.onRevenuePaid)
        slot.events.onRevenuePaid(slot.unit, InfoFor(format));
}

void DesktopAdMediationSdk::HideView(AdFormat format, const std::string&) {
    slots_[format].viewVisible = false;
    UpdateView(format);
}

void DesktopAdMediationSdk::ReportViewClick(AdFormat format) {
    Slot& s = slots_[format];
    if (IsView(format) && s.viewVisible && s.ready && s.events.onClicked)
        s.events.onClicked(s.unit, InfoFor(format));
}

void DesktopAdMediationSdk::UpdateView(AdFormat format) {
    if (!IsView(format) || !HouseAdPlayer::instance) return;
    const Slot& s = slots_[format];
    const bool on = s.viewVisible && s.ready;
    if (format == AdFormat::Banner)
        HouseAdPlayer::instance->SetBannerVisible(on);
    else
        HouseAdPlayer::instance->SetMRecVisible(on);
}

}  // namespace reefbite::sdk
