/*
 * Puts the texts used as event and parameter names beside the operations that take a caller's
 * levels, amounts, placements and reasons. Every member is static, so the class is used without an
 * instance and carries no per-object state. The names come in three shapes: whole names, prefixes
 * that end in an underscore and wait for a suffix, and patterns whose {0} Format replaces. Two
 * scoped enums limit the choice of currency and level-up place, and the Name overloads turn such a
 * choice into text. The event operations return nothing, so a caller gets no sign of delivery,
 * while the counter getters hand back an int.
 */
#pragma once
// The game's analytics catalogue: each operation builds one event and sends it through the log server.
// Monetisation events of rewarded videos and interstitials also go to the attribution SDK; a few
// operations keep counters in the persistent store.
#include <optional>
#include <string>

namespace reefbite {

class Analytics {
public:
    // The prefixes are std::string objects so that + can append the variable part directly:
    // LEVEL_WIN + "12" gives "level_win_12". Two const char* names cannot be joined that way, so
    // one of them must first become a std::string.
    static inline const std::string WIN_RATE = "winrate_";
    static inline const std::string WIN_RATE_BRANCHING = "winrate_branching_";
    static inline const std::string LEVEL_WIN = "level_win_";
    static inline const std::string LEVEL_LOSE = "level_lose_";
    static inline const std::string LEVEL_PLAY = "level_play_";
    static constexpr const char* LEVEL_PLAY_PVP = "play_pvp";
    static constexpr const char* LEVEL_PLAY_PVP_SQUAD = "play_pvp_squad";
    static constexpr const char* LEVEL_PLAY_EVENT = "play_event";
    static constexpr const char* UPGRADE_MAIN_SHIP_GEM = "upgrade_ship_gem";
    static constexpr const char* LIMITBREAK_SHIP_GEM = "limitbreak_ship_gem";
    // A pattern and not a finished name: {0} has to be replaced before use. Format(keyWin, "12")
    // gives "level_12_win", which is a different name from the "level_win_12" built with the
    // LEVEL_WIN prefix, so the two families are not interchangeable.
    static constexpr const char* keyLose = "level_{0}_lose";
    static constexpr const char* keyWin = "level_{0}_win";
    static constexpr const char* log_cant_watch_ads_no_internet = "monetize_cant_watch_ads_no_internet";
    static constexpr const char* log_interstitial_request = "monetize_interstitial_request";
    static constexpr const char* log_show_video_reward = "monetize_show_video_reward";
    static constexpr const char* log_show_video_reward_fail = "monetize_show_video_reward_fail";
    static constexpr const char* log_show_interstitial_reward = "monetize_show_interstitial_reward";
    static constexpr const char* log_no_video_reward = "monetize_no_video_reward";
    static constexpr const char* log_no_video_no_interstitial_reward =
        "monetize_no_video_no_interstitial_reward";
    static constexpr const char* monetize_video_capped = "monetize_video_capped";
    static constexpr const char* monetize_interstitial_capped = "monetize_interstitial_capped";
    static constexpr const char* monetize_interstitial_priority = "monetize_interstitial_priority";
    static constexpr const char* log_show_interstitial_normal = "monetize_show_interstitial_normal";
    static constexpr const char* log_no_interstitial_normal = "monetize_no_interstitial_normal";
    static constexpr const char* appflyer_conversion_data = "appflyer_conversion_data";
    // Holds the same text as EVENT_LEVEL_UP, so a rename has to touch both constants to keep them
    // equal.
    static constexpr const char* level_up = "level_up";

    enum class VirtualCurrency { Gem = 0, Coin = 1 };
    // The explicit numbers hold whatever the order of the lines. The branching entry stands last
    // with 11 instead of next to normal_unlocked, which leaves 1 to 10 as they are; a further
    // place can take 12 in the same way.
    enum class LevelUpLocation {
        normal_unlocked = 0,
        boss_fight_unlocked = 1,
        ship_level = 2,
        mini_ship_level = 3,
        ship_skill_level = 4,
        ship_limit_break = 5,
        vip_level = 6,
        daily_login = 7,
        quest_progress = 8,
        daily_quest = 9,
        path_of_captain = 10,
        branching_normal_unlocked = 11,
    };
    // The overload is picked by enum type. Both enums are scoped, so a bare int matches neither
    // overload, and the shared value 1 cannot be confused between Coin and boss_fight_unlocked.
    static const char* Name(VirtualCurrency c);
    static const char* Name(LevelUpLocation l);

    // The analytics service's recommended names.
    static constexpr const char* EVENT_LEVEL_UP = "level_up";
    static constexpr const char* EVENT_SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static constexpr const char* EVENT_EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    static constexpr const char* EVENT_TUTORIAL_BEGIN = "tutorial_begin";
    static constexpr const char* EVENT_TUTORIAL_COMPLETE = "tutorial_complete";
    static constexpr const char* PARAMETER_VALUE = "value";
    static constexpr const char* PARAMETER_LEVEL = "level";
    static constexpr const char* PARAMETER_CHARACTER = "character";
    static constexpr const char* PARAMETER_CURRENCY = "currency";
    static constexpr const char* PARAMETER_ITEM_NAME = "item_name";
    static constexpr const char* PARAMETER_VIRTUAL_CURRENCY_NAME = "virtual_currency_name";

    // --- events the game sends ---
    /// A monetisation event with its placement; rewarded videos and interstitials add their follow-up
    /// event ("rewarded_video_show", "interstitial_show") with level and placement, and the same name to
    /// the attribution SDK.
    static void LogMonetize(const std::string& logEvent, const std::string& location);
    // The optional lets a caller tell an absent revenue figure (std::nullopt) from a known revenue
    // of 0.0. The currency travels as its own text, apart from the number.
    static void LogAdRevenue(const std::string& ad_platform, const std::string& ad_source,
                             const std::string& ad_format, const std::string& currency,
                             std::optional<double> value);
    // Hooks the game calls that send nothing.
    static void LogTotalSpent(const std::string& totalTokenSpent);
    static void LogTotalEarned(const std::string& totalTokenEarned);
    static void LogLevelCompleted(const std::string& levelComplete);
    static void LogDaysPlaying(const std::string& totalDaysPlaying);

    // --- the rest of the catalogue ---
    static void LogMonetize(const std::string& logEvent);
    // The second argument changes meaning with the argument count: with two texts it is the
    // placement, with three it is the reason. Adding a description to an existing two-text call
    // therefore turns its placement into a reason.
    static void LogMonetize(const std::string& logEvent, const std::string& reason,
                            const std::string& description);
    static void LogGamePlay(const std::string& level);
    static void LogWinRate(int level, float winrate);
    static void LogLevelStart(int level);
    static void LogLevelWin(int level, double timeToPlayLevel);
    static void LogLevelLose(int level, double timeToPlayLevel);
    // Neither the currency nor the direction is a parameter of these four operations; the method
    // chosen fixes both, so a caller that handles both currencies has to branch before the call.
    static void LogSpentCredit(const std::string& action, int value);
    static void LogEarnCredit(const std::string& action, int value);
    static void LogSpentGem(const std::string& action, int value);
    static void LogEarnGem(const std::string& action, int value);
    static void LogConversionData(const std::string& af_status, const std::string& media_source,
                                  const std::string& campaign_name, bool show_interstitial);
    static void LogLevelUp(LevelUpLocation location, int level);
    // The currency is typed here, unlike the free text taken by LogAdRevenue, so only a
    // VirtualCurrency value can be passed without a cast.
    static void LogShipLevelUp(const std::string& ship_id, int level, VirtualCurrency currency);
    static void LogLevelUpParams(LevelUpLocation location, const std::string& param1Key,
                                 const std::string& param1Value, const std::string& param2Key,
                                 const std::string& param2Value);
    // Twin of the text version, for two numeric values. Both values of a call are of one kind; to
    // pair a text with a number, convert the number with std::to_string and use the text version.
    static void LogLevelUpParams(LevelUpLocation location, const std::string& param1Key, int param1Value,
                                 const std::string& param2Key, int param2Value);
    static void EventTutorialBegin();
    static void EventTutorialComplete();

    // --- counters in the persistent store ---
    static int GetAnalystic(const std::string& key);
    // Takes a key but no value, so the caller cannot choose the number; the int result is all that
    // comes back.
    static int SetAnalystic(const std::string& key);
    static int GetPropertyAnalystic(const std::string& key);
    static int AddPropertyAnalystic(const std::string& key);
    // Here the caller supplies the number along with an integer key, in contrast to the text-keyed
    // counters above.
    static void SetLevelLose(int key, int val);
    static int getLevelLose(int key);
    static void SetLevelWin(int level, int val);
    static int getLevelWin(int key);

    /// "level_{0}_win" etc. with `value` in place of {0}.
    static std::string Format(const char* pattern, const std::string& value);
};

}  // namespace reefbite
