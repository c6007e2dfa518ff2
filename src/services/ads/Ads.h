#pragma once
// What a screen calls to show an ad, one line per place in the game:
//
//   Ads::ShowRewarded(AdPlacement::Revive, [](ShowResult r) { if (r == ShowResult::Finished) ...; });
//   Ads::ShowInterstitial(AdPlacement::EndLevel);
//   Ads::ToggleBanner(true);
//
// The calls go to the running ad client (tests may hand in their own with Use). Before start-up has
// made one, a rewarded request answers Failed at once and the others do nothing, so a screen never has
// to test for the client itself. The placement text goes into the monetisation analytics events.
#include <string>

#include "services/ads/ShowResult.h"

namespace reefbite {

class IAdsClient;

/// The places in the game that ask for ads.
namespace AdPlacement {
// Rewarded videos.
inline constexpr const char* SkipLevelAds = "SkipLevelAds";  // the in-play skip button
inline constexpr const char* NextLevelAds = "NextLevelAds";  // the win screen's bonus offer
inline constexpr const char* Revive = "Revive";              // reviving after the fish is eaten
inline constexpr const char* ItemAds = "ItemAds";            // a shop item paid with a video
// Interstitials.
inline constexpr const char* EndLevel = "EndLevel";        // leaving the win screen
inline constexpr const char* ReplayLevel = "ReplayLevel";  // replay, next level and skip
inline constexpr const char* Home = "Home";                // opening the main home
inline constexpr const char* Setting = "Setting";          // opening the settings
inline constexpr const char* Shop = "Shop";                // opening the shop, tapping a shop item
inline constexpr const char* EndlessMode = "EndlessMode";  // the periodic check in endless play
// The ad test panel (every format).
inline constexpr const char* Test = "test";
}  // namespace AdPlacement

class Ads {
public:
    /// A rewarded video; `onResult` (may be empty) gets exactly one result: Finished earns the reward.
    static void ShowRewarded(const std::string& placement, RewardCallback onResult);
    /// An interstitial, when the remote switch, the first play and the pacing allow it.
    static void ShowInterstitial(const std::string& placement);
    static void ToggleBanner(bool isActive);
    static bool IsRewardedReady();
    /// Whether a rewarded video's result earns the reward (Finished); a failed or skipped video is
    /// logged ("Ads failed", "Ads skipped") and earns nothing.
    static bool Earned(ShowResult result);

    /// Where the calls go: the client given to Use, else the running ad client (nullptr before start-up).
    static IAdsClient* Client();
    /// Sends every call to `client` (a test's fake); nullptr goes back to the running client.
    static void Use(IAdsClient* client);
};

}  // namespace reefbite
