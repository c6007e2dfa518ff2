/*
 * Keeps the player's progress as ints in the store, with a few values also cached in static
 * members. Awake publishes the instance and fills the caches, and it has the saved choices checked
 * and the text size applied. Level, pearls and the two totals are clamped when read through their
 * getters, while the map and the worn fish are checked where they are used and reported once if
 * odd. Setters of cached values write the store and the cache together, except SaveLevelWon, which
 * leaves the cache behind on purpose.
 */
#include "data/DataGame.h"

#include <algorithm>
#include <vector>

#include "data/Choices.h"
#include "data/DataManager.h"
#include "data/ShopCatalogue.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace reefbite {

namespace {

int Read(const std::string& key, int def) {
    return DataManager::ReadInt(key, def);
}
void Write(const std::string& key, int value) {
    DataManager::WriteInt(key, value);
}

/// A counter read from the save: a hand-edited or damaged value outside 0..MAX_COUNTER reads as the
/// nearest end, so that adding to it can never wrap.
int ReadCounter(const std::string& key) {
    return std::clamp(Read(key, 0), 0, DataGame::MAX_COUNTER);
}
// Callers add before they clamp: at the cap, 1,000,000,000 + 1 still fits an int and comes back as
// 1,000,000,000.
int Saturate(int value) {
    return std::clamp(value, 0, DataGame::MAX_COUNTER);
}

}  // namespace

DataGame::~DataGame() {
    // Only the published object clears the pointer, so destroying an older DataGame after a new
    // one has woken leaves the new one in place.
    if (instance == this) instance = nullptr;
}

void DataGame::Awake() {
    instance = this;
    CURRENT_LEVEL = ReadCounter(LEVEL);
    CURRENT_DAY = Read(DAY, -1);
    TOTAL_SPENT = ReadCounter(TOTAL_SPENT_KEY);
    TOTAL_EARNED = ReadCounter(TOTAL_EARNED_KEY);
    // Written at each start, so the first fish and hat count as owned even in an empty save, where
    // GetFishBuy and GetHatBuy would otherwise give 0.
    SetFishBuy(0, 1);
    SetHatBuy(0, 1);
    IS_PRESS_PLAY = false;
    Choices::CheckSaved();
    // Puts the saved size into effect from the start; without this, text keeps TextCache's own
    // scale until something else applies it.
    Choices::ApplyTextSize();
}

void DataGame::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DataGame::SetLevel(int level) {
    level = Saturate(level);
    Write(LEVEL, level);
    DataManager::SetCurrentLevel(level);
    CURRENT_LEVEL = ReadCounter(LEVEL);
    // After a win this is the number of the level about to be played.
    if (levelSaved) levelSaved(level);
}

void DataGame::SaveLevelWon() {
    // Counts from CURRENT_LEVEL, which stays as it is, so a second call for the same win writes
    // the same number: with 6 being played, both calls save 7.
    const int next = Saturate(CURRENT_LEVEL + 1);
    Write(LEVEL, next);
    DataManager::SetCurrentLevel(next);
}

void DataGame::ReachLevel(int level) {
    Write(LEVEL, level);
    DataManager::SetCurrentLevel(level);
    CURRENT_LEVEL = Read(LEVEL, 0);
}

int DataGame::GetLevel() const {
    return ReadCounter(LEVEL);
}

void DataGame::SetCurrentPearl(int pearl) {
    if (pearl < 0) {
        engine::Debug::LogError("Negative pearl!");
        return;
    }
    // Negative values have already returned, so here Saturate can only cut a balance down to
    // MAX_COUNTER.
    Write(PEARL, Saturate(pearl));
}

int DataGame::GetCurrentPearl() const {
    return ReadCounter(PEARL);
}
void DataGame::SetCurrentFish(int fish) {
    Write(FISH, fish);
}
int DataGame::GetCurrentFish() const {
    return Read(FISH, 0);
}
int DataGame::GetWornFish() const {
    const int fish = GetCurrentFish();
    const int last = ShopCatalogue::MAX_FISH - 1;
    if (fish < 0 || fish > last)
        SayOdd(FISH, fish,
               "beyond the shop's fish (0 to " + std::to_string(last) + "); fish " +
                   std::to_string(std::clamp(fish, 0, last)) + " is worn");
    // The store is left as it was: a saved -3 wears fish 0 while GetCurrentFish still returns -3.
    return std::clamp(fish, 0, last);
}

void DataGame::SayOdd(const std::string& key, int value, const std::string& what) const {
    // Read every frame by some screens: a hand-edited or damaged value is said once.
    if (!oddSaid_.insert({key, value}).second) return;
    const auto* store = engine::KeyValueStore::Current();
    engine::Debug::Report("Store " + (store ? store->path() : std::string("(none)")) + ": " + key + " is " +
                          std::to_string(value) + ", " + what);
}
void DataGame::SetCurrentHat(int hat) {
    Write(HAT, hat);
}
int DataGame::GetCurrentHat() const {
    return Read(HAT, 0);
}
void DataGame::SetCurrentTrail(int trail) {
    Write(TRAIL, trail);
}
int DataGame::GetCurrentTrail() const {
    return Read(TRAIL, 0);
}

// Builds a list of parts, then joins them into one sentence. The level goes to the front wherever
// its key comes in the store's list; pearls follow, and the rest are only counted.
std::string DataGame::UnsavedProgress(const engine::KeyValueStore& store) {
    std::vector<std::string> parts;
    int others = 0;
    for (const std::string& key : store.UnsavedKeys()) {
        if (key == LEVEL)
            parts.insert(parts.begin(), "level " + std::to_string(store.GetInt(LEVEL, 0)));
        else if (key == PEARL)
            parts.push_back(std::to_string(store.GetInt(PEARL, 0)) + " pearls");
        else if (key != DataManager::CURRENT_LEVEL && key != TOTAL_EARNED_KEY && key != TOTAL_SPENT_KEY)
            ++others;  // the level's copy and the pearl totals for analytics go with the level and pearls
    }
    if (others > 0)
        parts.push_back(std::to_string(others) + (others == 1 ? " other value" : " other values"));
    // Reached when the unsaved keys are just the level's copy or the pearl totals: none of them
    // adds a part, yet an empty text would mean that everything is saved.
    if (parts.empty() && !store.UnsavedKeys().empty()) parts.push_back("the last changes");
    std::string text;
    // With three parts, the second gets a comma before it and the last gets "and"; with two there
    // is only the "and".
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    if (text.empty()) return text;
    const bool one = parts.size() == 1 && others == 1;
    return text + (one ? " was not saved" : " were not saved");
}

std::string DataGame::BuyKey(const std::string& prefix, int index) {
    return prefix + std::to_string(index);
}

void DataGame::SetFishBuy(int fish, int isBuy) {
    Write(BuyKey(FISH_BUY, fish), isBuy);
}
int DataGame::GetFishBuy(int fish) const {
    return Read(BuyKey(FISH_BUY, fish), 0);
}
void DataGame::SetHatBuy(int hat, int isBuy) {
    Write(BuyKey(HAT_BUY, hat), isBuy);
}
int DataGame::GetHatBuy(int hat) const {
    return Read(BuyKey(HAT_BUY, hat), 0);
}

int DataGame::GetMusicOn() const {
    return Read(MUSIC, 1);
}
int DataGame::GetSoundOn() const {
    return Read(SOUND, 1);
}
void DataGame::SetMusicOn(bool musicOn) {
    Write(MUSIC, musicOn ? 1 : 0);
}
void DataGame::SetSoundOn(bool soundOn) {
    Write(SOUND, soundOn ? 1 : 0);
}

// Tutorial progress is stored as given, with 0 for a player who has none saved.
int DataGame::GetTutorMainHome() const {
    return Read(TUTOR_MAINHOME, 0);
}
void DataGame::SetTutorMainHome(int i) {
    Write(TUTOR_MAINHOME, i);
}
int DataGame::GetCurrentMap() const {
    const int map = Read(MAP, 0);
    if (map >= 0 && map < MAP_COUNT) return map;
    SayOdd(MAP, map, "not a map (0 to " + std::to_string(MAP_COUNT - 1) + "); the first map is used");
    // Falls back without writing, so the odd value stays in the store until a map is chosen.
    return 0;
}
void DataGame::SetCurrentMap(int map) {
    Write(MAP, map);
}

void DataGame::SetCurrentDay(int day) {
    Write(DAY, day);
    CURRENT_DAY = day;
}
int DataGame::GetCurrentDay() const {
    return Read(DAY, -1);
}

void DataGame::SetTotalSpent(int spentAmount) {
    // Clamped before both assignments so the store and the cache hold the same number. The amount
    // is the new total, not a sum to add.
    spentAmount = Saturate(spentAmount);
    Write(TOTAL_SPENT_KEY, spentAmount);
    TOTAL_SPENT = spentAmount;
}
int DataGame::GetTotalSpent() const {
    return ReadCounter(TOTAL_SPENT_KEY);
}

void DataGame::SetTotalEarned(int earnedAmount) {
    earnedAmount = Saturate(earnedAmount);
    Write(TOTAL_EARNED_KEY, earnedAmount);
    TOTAL_EARNED = earnedAmount;
}
int DataGame::GetTotalEarned() const {
    return ReadCounter(TOTAL_EARNED_KEY);
}

GameMode DataGame::GetGameMode() {
    return static_cast<GameMode>(Read(GAME_MODE, 0));
}
void DataGame::SetGameMode(GameMode gameMode) {
    SetGameMode(static_cast<int>(gameMode));
}
void DataGame::SetGameMode(int gameMode) {
    Write(GAME_MODE, gameMode);
}

Steering DataGame::GetSteering() {
    const int saved = Read(STEERING, 0);
    if (saved == static_cast<int>(Steering::Tap) || saved == static_cast<int>(Steering::Drag))
        return static_cast<Steering>(saved);
    // Read every physics step: said once a run, not each time.
    static bool named = false;
    if (!named) {
        named = true;
        const engine::KeyValueStore* store = engine::KeyValueStore::Current();
        engine::Debug::Report("Store " + (store ? store->path() : std::string()) + ": " + STEERING + " is " +
                              std::to_string(saved) + ", not 0 (tap) or 1 (drag): steering by tap");
    }
    return Steering::Tap;
}
void DataGame::SetSteering(Steering steering) {
    Write(STEERING, static_cast<int>(steering));
}

int DataGame::GetHighestScore() {
    return Read(HIGHEST_LEVEL, 0);
}
void DataGame::SetHighestScore(int level) {
    // Compares with the stored score rather than a cache: with 8 saved, a 5 is dropped and a 9 is
    // written.
    if (level >= GetHighestScore()) Write(HIGHEST_LEVEL, level);
}

int DataGame::GetTutorEndlessMode() {
    return Read(TUTOR_ENDLESS_MODE, 0);
}
void DataGame::SetTutorEndlessMode(int tutor) {
    Write(TUTOR_ENDLESS_MODE, tutor);
}

}  // namespace reefbite
