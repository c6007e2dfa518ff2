#include "services/ads/SampleAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "services/ads/MaxAdsClient.h"

namespace reefbite {

namespace {
struct PanelButton {
    const char* name;
    void (SampleAds::*action)();
};
const PanelButton PANEL_BUTTONS[] = {{"SampleAds.VideoReward", &SampleAds::VideoReward},
                                     {"SampleAds.INterReward", &SampleAds::INterReward},
                                     {"SampleAds.Inter", &SampleAds::Inter},
                                     {"SampleAds.OnBanner", &SampleAds::OnBanner},
                                     {"SampleAds.OffBanner", &SampleAds::OffBanner}};
}  // namespace

void SampleAds::Awake() {
    instance = this;
    // One UI button per operation, named so that scripts press them by name.
    for (const PanelButton& b : PANEL_BUTTONS) {
        engine::GameObject* go = gameObject()->scene()->CreateObject(b.name, gameObject());
        go->AddComponent<engine::ui::Button>()->AddListener([this, action = b.action] { (this->*action)(); });
    }
}

void SampleAds::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SampleAds::VideoReward() {
    if (MaxAdsClient* c = MaxAdsClient::Instance())
        c->ShowRewardedVideo("test", [](ShowResult r) { engine::Debug::LogError(std::string("REWARDSed") + ShowResultName(r)); });
}

void SampleAds::INterReward() {
    if (MaxAdsClient* c = MaxAdsClient::Instance())
        c->ShowRewardedInterstitialAd("test", [](ShowResult r) {
            engine::Debug::LogError(std::string("ShowRewardedInterstitialAd ED") + ShowResultName(r));
        });
}

void SampleAds::Inter() {
    engine::Debug::LogError("INTER");
    if (MaxAdsClient* c = MaxAdsClient::Instance()) c->ShowInterstitial("test");
}

void SampleAds::OnBanner() {
    if (MaxAdsClient* c = MaxAdsClient::Instance()) c->ToggleBanner(true);
}

void SampleAds::OffBanner() {
    if (MaxAdsClient* c = MaxAdsClient::Instance()) c->ToggleBanner(false);
}

bool SampleAds::Press(const std::string& buttonName) {
    for (const PanelButton& b : PANEL_BUTTONS)
        if (buttonName == b.name) {
            (this->*b.action)();
            return true;
        }
    return false;
}

}  // namespace reefbite
