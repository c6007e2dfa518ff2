#pragma once
// The deployment settings: the ad SDK key and ad unit ids, the app-open ad units and the attribution
// keys. They are secrets of the deployment, so the code ships only placeholders of the right form; the
// real values come from "settings.json" in the data directory or from environment variables, which win
// over the file. Nothing ever logs them in the clear (see sdk/Secret.h).
//
// settings.json: { "MaxSdkKey": "...", "InterstitialAdUnitId": "...", "RewardedAdUnitId": "...",
//   "RewardedInterstitialAdUnitId": "", "BannerAdUnitId": "...", "MRecAdUnitId": "",
//   "AppOpenAdUnitId": "", "AdmobOpenAppIds": ["...", "...", "..."], "AppFlyerDevKey": "...",
//   "AppFlyerAppId": "..." }   (every field optional)
// Environment: REEFBITE_MAX_SDK_KEY, REEFBITE_INTERSTITIAL_AD_UNIT_ID, REEFBITE_REWARDED_AD_UNIT_ID,
//   REEFBITE_REWARDED_INTERSTITIAL_AD_UNIT_ID, REEFBITE_BANNER_AD_UNIT_ID, REEFBITE_MREC_AD_UNIT_ID,
//   REEFBITE_APP_OPEN_AD_UNIT_ID, REEFBITE_ADMOB_OPEN_APP_IDS (three ids separated by commas),
//   REEFBITE_APPFLYER_DEV_KEY, REEFBITE_APPFLYER_APP_ID.
#include <array>
#include <string>
#include <vector>

namespace reefbite {

class AppConfig {
public:
    static inline std::array<std::string, 3> AdmobOpenAppIds;
    static inline std::string AppFlyerDevKey;
    static inline std::string AppFlyerAppId;
    static inline std::string MaxSdkKey;
    static inline std::string InterstitialAdUnitId;
    static inline std::string RewardedAdUnitId;
    static inline std::string RewardedInterstitialAdUnitId;
    static inline std::string BannerAdUnitId;
    static inline std::string MRecAdUnitId;
    static inline std::string AppOpenAdUnitId;

    /// The shipped placeholders.
    static void ResetToPlaceholders();
    /// Placeholders, then `<dataDir>/settings.json` (when present), then the environment. A value of the
    /// wrong form is refused with a message naming the file (or variable), the field and the form, and
    /// the previous value stays. Returns the problems found (empty when none).
    /// Applies settings text (the contents of `path`), appending each problem to `problems`.
    static void LoadText(const std::string& text, const std::string& path,
                         std::vector<std::string>& problems);
    static std::vector<std::string> Load(const std::string& dataDir);
    /// One line that says where each setting came from, secrets masked.
    static std::string Describe();
};

}  // namespace reefbite
