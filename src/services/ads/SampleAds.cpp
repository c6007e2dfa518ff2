#include "services/ads/SampleAds.h"

#include "engine/core/Log.h"
#include "services/ads/MaxAdsClient.h"

namespace reefbite {

void SampleAds::Awake() { instance = this; }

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
    struct Entry {
        const char* name;
        void (SampleAds::*action)();
    };
    static const Entry entries[] = {{"SampleAds.VideoReward", &SampleAds::VideoReward},
                                    {"SampleAds.INterReward", &SampleAds::INterReward},
                                    {"SampleAds.Inter", &SampleAds::Inter},
                                    {"SampleAds.OnBanner", &SampleAds::OnBanner},
                                    {"SampleAds.OffBanner", &SampleAds::OffBanner}};
    for (const Entry& e : entries)
        if (buttonName == e.name) {
            (this->*e.action)();
            return true;
        }
    return false;
}

}  // namespace reefbite
