/*
 * Forwards ad calls to one client, chosen anew on every call: the one given to Use if there is
 * one, else the MaxAdsClient singleton. A change made with Use therefore takes effect from the
 * next call. The pointer is only borrowed, so a client must stay alive until Use replaces it.
 */
#include "services/ads/Ads.h"

#include "engine/core/Log.h"
#include "services/ads/IAdsClient.h"
#include "services/ads/MaxAdsClient.h"

namespace reefbite {
namespace {
IAdsClient*& Override() {
    static IAdsClient* client = nullptr;
    return client;
}
}  // namespace

IAdsClient* Ads::Client() {
    if (IAdsClient* c = Override()) return c;
    return MaxAdsClient::Instance();  // the singleton: made on demand if start-up has not made it
}

bool Ads::Earned(ShowResult result) {
    if (result == ShowResult::Failed) engine::Debug::Log("Ads failed");
    if (result == ShowResult::Skipped) engine::Debug::Log("Ads skipped");
    return result == ShowResult::Finished;
}

void Ads::Use(IAdsClient* client) {
    Override() = client;
}

void Ads::ShowRewarded(const std::string& placement, RewardCallback onResult) {
    if (IAdsClient* c = Client()) {
        c->ShowRewardedVideo(placement, std::move(onResult));
        return;
    }
    // With no client the caller still gets its one answer. The test is needed because calling an
    // empty std::function throws.
    if (onResult) onResult(ShowResult::Failed);
}

void Ads::ShowInterstitial(const std::string& placement) {
    if (IAdsClient* c = Client()) c->ShowInterstitial(placement);
}

void Ads::ToggleBanner(bool isActive) {
    if (IAdsClient* c = Client()) c->ToggleBanner(isActive);
}

bool Ads::IsRewardedReady() {
    IAdsClient* c = Client();
    return c && c->IsRewardedVideoReady();
}

}  // namespace reefbite
