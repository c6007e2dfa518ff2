/*
 * Turns game and ad happenings into events for the user log and keeps a few counters in the
 * key-value store. The logging methods build a parameter list and hand it to the log service,
 * while the counters go through small helpers that accept a missing store. Wins and losses are
 * linked: a stored win blocks later win and loss updates for that level, and the loss count is
 * read at the first win to work out the win rate. Some ad shows also reach the attribution SDK.
 */
#include "services/analytics/Analytics.h"

#include <map>

#include "data/DataManager.h"
#include "engine/storage/KeyValueStore.h"
#include "sdk/IAttributionSdk.h"
#include "sdk/Sdks.h"
#include "services/analytics/UserLogServer.h"

namespace reefbite {
namespace {

IUserLog& Log() {
    return UserLogServer::LogServer();
}

// May be null. The helpers below then read 0 or false and drop writes, so callers need no check of
// their own.
engine::KeyValueStore* Store() {
    return engine::KeyValueStore::Current();
}
int StoreInt(const std::string& key) {
    return Store() ? Store()->GetInt(key, 0) : 0;
}
bool StoreHas(const std::string& key) {
    return Store() && Store()->HasKey(key);
}
void StoreSet(const std::string& key, int v) {
    if (Store()) Store()->SetInt(key, v);
}
void StoreSave() {
    if (Store()) Store()->Save();
}

// Gives the four spend and earn events the same parameters. The direction is carried by the event
// name, and the value is sent as passed in, with no sign added.
void SendVirtualCurrency(const char* event, const char* currencyName, const char* currency,
                         const std::string& action, int value) {
    Log().LogEvent(event, {LogParameter(Analytics::PARAMETER_VIRTUAL_CURRENCY_NAME, currencyName),
                           LogParameter(Analytics::PARAMETER_CURRENCY, currency),
                           LogParameter(Analytics::PARAMETER_ITEM_NAME, action),
                           LogParameter(Analytics::PARAMETER_VALUE, value)});
}

}  // namespace

const char* Analytics::Name(VirtualCurrency c) {
    return c == VirtualCurrency::Gem ? "Gem" : "Coin";
}

// The enum value is the index, so the names must stay in the enum's order: value 2 gives
// "ship_level". A new location needs a name at its place and a higher bound than 12; values
// outside the range fall back to "normal_unlocked".
const char* Analytics::Name(LevelUpLocation l) {
    static const char* const names[] = {
        "normal_unlocked",  "boss_fight_unlocked", "ship_level",      "mini_ship_level",
        "ship_skill_level", "ship_limit_break",    "vip_level",       "daily_login",
        "quest_progress",   "daily_quest",         "path_of_captain", "branching_normal_unlocked"};
    const int i = static_cast<int>(l);
    return i >= 0 && i < 12 ? names[i] : "normal_unlocked";
}

// Replaces the first "{0}" and leaves later ones alone: "property_{0}" with "vip" becomes
// "property_vip". A pattern without the mark comes back unchanged.
std::string Analytics::Format(const char* pattern, const std::string& value) {
    std::string s = pattern;
    if (auto at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, value);
    return s;
}

// The given event is logged first, whatever its name. Normal interstitials and rewarded videos
// then get a second event with the current level and placement, which also goes to the attribution
// SDK when there is one. Other names, such as the rewarded interstitial's, stop after the first
// event.
void Analytics::LogMonetize(const std::string& logEvent, const std::string& location) {
    const std::map<std::string, std::string> attributionValues{{"", ""}};
    Log().LogEvent(logEvent, {LogParameter("location", location)});
    const std::string level = std::to_string(DataManager::GetCurrentLevel());
    std::string followUp;
    if (logEvent == log_show_interstitial_normal)
        followUp = "interstitial_show";
    else if (logEvent == log_show_video_reward)
        followUp = "rewarded_video_show";
    else
        return;
    Log().LogEvent(followUp, {LogParameter("level", level), LogParameter("placement", location)});
    if (sdk::IAttributionSdk* attribution = sdk::Sdks::Current().attribution)
        attribution->SendEvent(followUp, attributionValues);
}

void Analytics::LogAdRevenue(const std::string& ad_platform, const std::string& ad_source,
                             const std::string& ad_format, const std::string& currency,
                             std::optional<double> value) {
    std::vector<LogParameter> ps{LogParameter("ad_platform", ad_platform),
                                 LogParameter("ad_source", ad_source), LogParameter("ad_format", ad_format),
                                 LogParameter("currency", currency)};
    // An unknown revenue is left out, so that it cannot be mistaken for a real value of 0.
    if (value) ps.emplace_back(PARAMETER_VALUE, *value);
    Log().LogEvent("ad_impression_vantor", ps);
}

void Analytics::LogTotalSpent(const std::string&) {}
void Analytics::LogTotalEarned(const std::string&) {}
void Analytics::LogLevelCompleted(const std::string&) {}
void Analytics::LogDaysPlaying(const std::string&) {}

void Analytics::LogMonetize(const std::string& logEvent) {
    Log().LogEvent(logEvent);
}

// The reason becomes the parameter's key, not its value: reason "source" with description "shop"
// is logged as source = shop.
void Analytics::LogMonetize(const std::string& logEvent, const std::string& reason,
                            const std::string& description) {
    Log().LogEvent(logEvent, {LogParameter(reason, description)});
}

// The level is part of the event name, so different levels produce different events instead of one
// event with a level parameter.
void Analytics::LogGamePlay(const std::string& level) {
    Log().LogEvent(LEVEL_PLAY + level);
}

void Analytics::LogWinRate(int level, float winrate) {
    Log().LogEvent(WIN_RATE + std::to_string(level), {LogParameter("winrate", winrate)});
}

void Analytics::LogLevelStart(int level) {
    Log().LogEvent("level_start", {LogParameter("level", level)});
}

void Analytics::LogLevelWin(int level, double timeToPlayLevel) {
    Log().LogEvent("level_win", {LogParameter("level", level), LogParameter("time", timeToPlayLevel)});
}

void Analytics::LogLevelLose(int level, double timeToPlayLevel) {
    Log().LogEvent("level_lose", {LogParameter("level", level), LogParameter("time", timeToPlayLevel)});
}

void Analytics::LogSpentCredit(const std::string& action, int value) {
    SendVirtualCurrency(EVENT_SPEND_VIRTUAL_CURRENCY, "COIN", "USD", action, value);
}
void Analytics::LogEarnCredit(const std::string& action, int value) {
    SendVirtualCurrency(EVENT_EARN_VIRTUAL_CURRENCY, "COIN", "USD", action, value);
}
void Analytics::LogSpentGem(const std::string& action, int value) {
    SendVirtualCurrency(EVENT_SPEND_VIRTUAL_CURRENCY, "GEM", "GEM", action, value);
}
void Analytics::LogEarnGem(const std::string& action, int value) {
    SendVirtualCurrency(EVENT_EARN_VIRTUAL_CURRENCY, "GEM", "GEM", action, value);
}

void Analytics::LogConversionData(const std::string& af_status, const std::string& media_source,
                                  const std::string& campaign_name, bool show_interstitial) {
    Log().LogEvent(appflyer_conversion_data,
                   {LogParameter("af_status", af_status), LogParameter("media_source", media_source),
                    LogParameter("campaign_name", campaign_name),
                    LogParameter("show_interstitial", show_interstitial ? "true" : "false")});
}

void Analytics::LogLevelUp(LevelUpLocation location, int level) {
    Log().LogEvent(level_up, {LogParameter("location", Name(location)), LogParameter("level", level)});
}

// The currency is written as "Gem" or "Coin" here, while the spend and earn events use "GEM" and
// "COIN"; queries across both must allow for that.
void Analytics::LogShipLevelUp(const std::string& ship_id, int level, VirtualCurrency currency) {
    Log().LogEvent(level_up, {LogParameter("location", "ship_level"), LogParameter("ship_id", ship_id),
                              LogParameter("level", level), LogParameter("currency", Name(currency))});
}

// The first pair is sent even if its key is empty; an empty second key drops the second pair.
void Analytics::LogLevelUpParams(LevelUpLocation location, const std::string& param1Key,
                                 const std::string& param1Value, const std::string& param2Key,
                                 const std::string& param2Value) {
    std::vector<LogParameter> ps{LogParameter("location", Name(location)),
                                 LogParameter(param1Key, param1Value)};
    if (!param2Key.empty()) ps.emplace_back(param2Key, param2Value);
    Log().LogEvent(level_up, ps);
}

void Analytics::LogLevelUpParams(LevelUpLocation location, const std::string& param1Key, int param1Value,
                                 const std::string& param2Key, int param2Value) {
    std::vector<LogParameter> ps{LogParameter("location", Name(location)),
                                 LogParameter(param1Key, param1Value)};
    // The key alone decides, so a second value of 0 is still sent when its key is given.
    if (!param2Key.empty()) ps.emplace_back(param2Key, param2Value);
    Log().LogEvent(level_up, ps);
}

void Analytics::EventTutorialBegin() {
    Log().LogEvent(EVENT_TUTORIAL_BEGIN);
}
void Analytics::EventTutorialComplete() {
    Log().LogEvent(EVENT_TUTORIAL_COMPLETE);
}

int Analytics::GetAnalystic(const std::string& key) {
    return StoreInt(key);
}

// Adds one to the counter and returns the new count; it does not store a value from the caller. A
// missing key reads as 0, so the first call returns 1.
int Analytics::SetAnalystic(const std::string& key) {
    const int n = StoreInt(key) + 1;
    StoreSet(key, n);
    return n;
}

int Analytics::GetPropertyAnalystic(const std::string& key) {
    return StoreInt(Format("property_{0}", key));
}

// Counts up and publishes the new total as a user property. The property uses the bare key, while
// the stored counter has the "property_" prefix, which keeps it apart from the SetAnalystic
// counter of the same key.
int Analytics::AddPropertyAnalystic(const std::string& key) {
    const std::string storeKey = Format("property_{0}", key);
    const int n = StoreInt(storeKey) + 1;
    Log().SetUserProperty(key, std::to_string(n));
    StoreSet(storeKey, n);
    return n;
}

// Overwrites the loss count instead of adding to it, so the caller passes the new total. Once the
// level has a stored win the count is frozen, which keeps later defeats out of it.
void Analytics::SetLevelLose(int key, int val) {
    if (StoreHas(Format(keyWin, std::to_string(key)))) return;
    StoreSet(Format(keyLose, std::to_string(key)), val);
    StoreSave();
}

int Analytics::getLevelLose(int key) {
    return StoreInt(Format(keyLose, std::to_string(key)));
}

void Analytics::SetLevelWin(int level, int val) {
    const std::string key = Format(keyWin, std::to_string(level));
    // Tests for the key, not its value, so a win stored as 0 still counts as won and the events
    // below are not sent again. Without a store there is no such memory, and each call logs anew.
    if (StoreHas(key)) return;
    Log().LogEvent(EVENT_LEVEL_UP,
                   {LogParameter(PARAMETER_CHARACTER, "Captain"), LogParameter(PARAMETER_LEVEL, level)});
    StoreSet(key, val);
    StoreSave();
    // Treats the first win as one success among all tries: 3 losses give 1 / (3 + 1) = 0.25, and
    // no losses give 1. The added one also keeps a count of 0 from dividing by zero.
    const float winRate = 1.0f / static_cast<float>(getLevelLose(level) + 1);
    LogWinRate(level, winRate);
}

// Returns 0 both for a level without a stored win and for a win stored as 0.
int Analytics::getLevelWin(int key) {
    return StoreInt(Format(keyWin, std::to_string(key)));
}

}  // namespace reefbite
