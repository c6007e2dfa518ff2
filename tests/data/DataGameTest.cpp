/*
 * Checks how player progress is kept, from single settings up to a save file that is closed and
 * reopened. Values live as integers under named keys in the current KeyValueStore, while DataGame
 * also holds some of them in static caches, filled when the component is created and updated by
 * its setters. The fixture therefore makes a store current first, and each test creates the
 * component when its saved values are ready. Many tests look at both sides, the getters or caches
 * and the raw keys. The last test needs no component and compares a store with its own file.
 */
#include "data/DataGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"

namespace reefbite {
namespace {

namespace fs = std::filesystem;

/// A scene with a DataGame component on a store that the test chooses.
class DataGameTest : public ::testing::Test {
protected:
    // The component is not created here, so that a test can first put values in the store or swap
    // the store.
    void SetUp() override {
        store = engine::KeyValueStore::OpenInMemory();
        engine::KeyValueStore::SetCurrent(store.get());
    }
    // The scene goes first, while the store is still current for the component's destruction. The
    // sink is cleared because a test's sink may hold references to its local variables.
    void TearDown() override {
        scene.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
        engine::Debug::SetSink({});
    }

    // Each call acts like a new launch on the current store. Assigning the new scene destroys the
    // old one along with its component, so a DataGame pointer from an earlier call must not be
    // used afterwards. The scene owns the component that is returned.
    DataGame* CreateDataGame() {
        scene = std::make_unique<engine::Scene>();
        return scene->CreateObject("DataGame")->AddComponent<DataGame>();
    }

    // Declared before the scene, so it is destroyed after it.
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Scene> scene;
};

// Saved counters are clamped to 0..MAX_COUNTER when read, both in the caches filled at creation
// and in the getters: -5 reads as 0, INT32_MAX as MAX_COUNTER, and 42 stays 42.
TEST_F(DataGameTest, HandEditedCountersSaturateInsteadOfWrapping) {
    struct Case {
        const char* name;
        int saved;
        int reads;
    };
    const Case cases[] = {
        {"negative", -5, 0},
        {"at the int limit", INT32_MAX, DataGame::MAX_COUNTER},
        {"below the int limit", INT32_MIN, 0},
        {"ordinary", 42, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight to the store, since the setters might clamp or refuse such values
        // before they are saved.
        for (const char* key : {"LEVEL", "PEARL", "TOTAL_SPENT", "TOTAL_EARNED"}) store->SetInt(key, c.saved);
        DataGame* data = CreateDataGame();
        EXPECT_EQ(DataGame::CURRENT_LEVEL, c.reads);
        EXPECT_EQ(data->GetLevel(), c.reads);
        EXPECT_EQ(data->GetCurrentPearl(), c.reads);
        EXPECT_EQ(DataGame::TOTAL_SPENT, c.reads);
        EXPECT_EQ(DataGame::TOTAL_EARNED, c.reads);
    }
    // A level-up and a reward on top of the largest saved values stay there.
    DataGame* data = CreateDataGame();
    store->SetInt("LEVEL", INT32_MAX);
    store->SetInt("PEARL", INT32_MAX);
    // The key was changed behind the component's back, so the cache is refreshed by hand before
    // the level-up.
    DataGame::CURRENT_LEVEL = data->GetLevel();
    data->SetLevel(DataGame::CURRENT_LEVEL + 1);
    EXPECT_EQ(DataGame::CURRENT_LEVEL, DataGame::MAX_COUNTER);
    // This is a plain int addition, so MAX_COUNTER must lie at least 500 below INT32_MAX for the
    // sum to reach the setter without overflowing.
    data->SetCurrentPearl(data->GetCurrentPearl() + 500);
    EXPECT_EQ(data->GetCurrentPearl(), DataGame::MAX_COUNTER);
    // The cache still holds 42 from the last case, so the setter gets 42 + MAX_COUNTER and cuts it
    // back to MAX_COUNTER.
    data->SetTotalEarned(DataGame::TOTAL_EARNED + DataGame::MAX_COUNTER);
    EXPECT_EQ(DataGame::TOTAL_EARNED, DataGame::MAX_COUNTER);
}

TEST_F(DataGameTest, FreshInstallStartsAtLevelZeroWithTheFirstFishAndHatOwnedAndSoundOn) {
    DataGame* data = CreateDataGame();
    EXPECT_EQ(DataGame::instance, data);
    EXPECT_EQ(DataGame::CURRENT_LEVEL, 0);
    // With no day saved the value is -1, which keeps it apart from a saved day 0.
    EXPECT_EQ(DataGame::CURRENT_DAY, -1);
    EXPECT_EQ(DataGame::TOTAL_SPENT, 0);
    EXPECT_EQ(DataGame::TOTAL_EARNED, 0);
    EXPECT_FALSE(DataGame::IS_PRESS_PLAY);

    EXPECT_EQ(data->GetLevel(), 0);
    EXPECT_EQ(data->GetCurrentPearl(), 0);
    EXPECT_EQ(data->GetCurrentFish(), 0);
    EXPECT_EQ(data->GetCurrentHat(), 0);
    EXPECT_EQ(data->GetCurrentTrail(), 0);
    EXPECT_EQ(data->GetFishBuy(0), 1);
    EXPECT_EQ(data->GetHatBuy(0), 1);
    EXPECT_EQ(data->GetFishBuy(7), 0);
    EXPECT_EQ(data->GetHatBuy(1), 0);
    EXPECT_EQ(data->GetMusicOn(), 1);
    EXPECT_EQ(data->GetSoundOn(), 1);
    EXPECT_EQ(data->GetTutorMainHome(), 0);
    EXPECT_EQ(data->GetCurrentMap(), 0);
    EXPECT_EQ(data->GetCurrentDay(), -1);
    EXPECT_EQ(DataGame::GetGameMode(), GameMode::Normal);
    EXPECT_EQ(DataGame::GetHighestScore(), 0);
    EXPECT_EQ(DataGame::GetTutorEndlessMode(), 0);
    EXPECT_EQ(DataManager::GetCurrentLevel(), 0);
    EXPECT_EQ(DataManager::GetThemeID(), 0);

    // The owned flags are real keys, so they are in the store (and in state dumps).
    EXPECT_EQ(store->GetInt("FISH_BUY0", -1), 1);
    // The -1 is the fallback for an absent key, so a 1 here proves that the key was written and is
    // not just a default of the getter.
    EXPECT_EQ(store->GetInt("HAT_BUY0", -1), 1);
}

TEST_F(DataGameTest, SetLevelWritesBothLevelKeysAndUpdatesTheCacheAtOnce) {
    DataGame* data = CreateDataGame();
    data->SetLevel(5);

    EXPECT_EQ(store->GetInt("LEVEL"), 5);
    EXPECT_EQ(store->GetInt("CURRENT_LEVEL"), 5);
    EXPECT_EQ(DataGame::CURRENT_LEVEL, 5);
}

TEST_F(DataGameTest, NegativePearlBalanceIsRefusedAndLogged) {
    DataGame* data = CreateDataGame();
    std::vector<std::string> lines;
    // Only errors are collected, so other log lines cannot upset the count of one below.
    engine::Debug::SetSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) lines.push_back(line);
    });
    data->SetCurrentPearl(40);
    data->SetCurrentPearl(-1);
    EXPECT_EQ(data->GetCurrentPearl(), 40);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Negative pearl!"), std::string::npos);
    // Zero is allowed: the limit lies between -1, which is refused and leaves the 40 in place, and
    // 0.
    data->SetCurrentPearl(0);
    EXPECT_EQ(data->GetCurrentPearl(), 0);
}

TEST_F(DataGameTest, HighestScoreOnlyGrows) {
    CreateDataGame();
    // The setter keeps the maximum: 4 is stored, 3 is ignored, 4 again changes nothing and 6
    // replaces it.
    DataGame::SetHighestScore(4);
    DataGame::SetHighestScore(3);
    EXPECT_EQ(DataGame::GetHighestScore(), 4);
    DataGame::SetHighestScore(4);
    EXPECT_EQ(DataGame::GetHighestScore(), 4);
    DataGame::SetHighestScore(6);
    EXPECT_EQ(DataGame::GetHighestScore(), 6);
}

TEST_F(DataGameTest, SwitchesAndGameModeStoreIntegers) {
    DataGame* data = CreateDataGame();
    data->SetMusicOn(false);
    data->SetSoundOn(false);
    EXPECT_EQ(store->GetInt("MUSIC", -1), 0);
    EXPECT_EQ(store->GetInt("SOUND", -1), 0);
    data->SetSoundOn(true);
    EXPECT_EQ(data->GetSoundOn(), 1);

    DataGame::SetGameMode(GameMode::Testing);
    EXPECT_EQ(store->GetInt("GAME_MODE"), 1);
    EXPECT_EQ(DataGame::GetGameMode(), GameMode::Testing);
    // The mode can also be set from a plain integer, and 0 and 1 must keep meaning Normal and
    // Testing because those numbers are what is saved.
    DataGame::SetGameMode(0);
    EXPECT_EQ(DataGame::GetGameMode(), GameMode::Normal);

    // The item's index is appended to the key, so 3 gives FISH_BUY3 and 12 gives HAT_BUY12.
    data->SetFishBuy(3, 1);
    EXPECT_EQ(store->GetInt("FISH_BUY3"), 1);
    data->SetHatBuy(12, 1);
    EXPECT_EQ(store->GetInt("HAT_BUY12"), 1);
}

TEST_F(DataGameTest, CachedTotalsFollowTheirSetters) {
    DataGame* data = CreateDataGame();
    data->SetCurrentDay(3);
    data->SetTotalSpent(120);
    data->SetTotalEarned(300);
    EXPECT_EQ(DataGame::CURRENT_DAY, 3);
    EXPECT_EQ(DataGame::TOTAL_SPENT, 120);
    EXPECT_EQ(DataGame::TOTAL_EARNED, 300);
    EXPECT_EQ(store->GetInt("DAY"), 3);
    EXPECT_EQ(store->GetInt("TOTAL_SPENT"), 120);
    EXPECT_EQ(store->GetInt("TOTAL_EARNED"), 300);
}

TEST_F(DataGameTest, ProgressSurvivesClosingAndReopeningTheStore) {
    // The process id keeps test processes running at the same time apart, and remove_all clears
    // what an earlier run may have left. Nothing here creates the directory again; that is left to
    // Open.
    fs::path dir = fs::temp_directory_path() / ("reefbite-datagame-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string path = (dir / "save.db").string();
    {
        auto file = engine::KeyValueStore::Open(path);
        engine::KeyValueStore::SetCurrent(file.get());
        DataGame* data = CreateDataGame();
        data->SetLevel(12);
        data->SetCurrentPearl(77);
        data->SetCurrentFish(2);
        data->SetFishBuy(2, 1);
        data->SetCurrentDay(4);
        data->SetTotalEarned(90);
        data->SetMusicOn(false);
        DataGame::SetHighestScore(5);
        DataGame::IS_PRESS_PLAY = true;
        // The component is destroyed while its store is still open and current, and only then is
        // the file saved and closed.
        scene.reset();
        file->Save();
    }
    // Another run: the caches come back from the file when DataGame is created again.
    DataGame::CURRENT_LEVEL = -100;
    auto file = engine::KeyValueStore::Open(path);
    // Must come before CreateDataGame, which fills the caches from the current store. The -100 put
    // in the level cache above would show if that did not happen.
    engine::KeyValueStore::SetCurrent(file.get());
    DataGame* data = CreateDataGame();
    EXPECT_EQ(DataGame::CURRENT_LEVEL, 12);
    EXPECT_EQ(DataGame::CURRENT_DAY, 4);
    EXPECT_EQ(DataGame::TOTAL_EARNED, 90);
    // Unlike the counters, this flag lasts for one run only: it was true before the store closed
    // and creation sets it back to false.
    EXPECT_FALSE(DataGame::IS_PRESS_PLAY);
    EXPECT_EQ(data->GetCurrentPearl(), 77);
    EXPECT_EQ(data->GetCurrentFish(), 2);
    EXPECT_EQ(data->GetFishBuy(2), 1);
    EXPECT_EQ(data->GetMusicOn(), 0);
    EXPECT_EQ(DataGame::GetHighestScore(), 5);
    EXPECT_EQ(DataManager::GetCurrentLevel(), 12);
    scene.reset();
    // The fixture's store becomes current again before the file store is closed, so the current
    // pointer never names a closed one during teardown. The directory is deleted last, once the
    // file is no longer open.
    engine::KeyValueStore::SetCurrent(store.get());
    file.reset();
    fs::remove_all(dir);
}

TEST_F(DataGameTest, WithoutAStoreReadsGiveDefaultsAndWritesAreDropped) {
    // Undoes the fixture's SetUp, so that creating the component also has to work without a store.
    // The pearls written below are lost and read as 0, while music and day give their usual
    // defaults of 1 and -1.
    engine::KeyValueStore::SetCurrent(nullptr);
    DataGame* data = CreateDataGame();
    data->SetCurrentPearl(10);
    EXPECT_EQ(data->GetCurrentPearl(), 0);
    EXPECT_EQ(data->GetMusicOn(), 1);
    EXPECT_EQ(data->GetCurrentDay(), -1);
}

TEST_F(DataGameTest, InstanceIsClearedWhenTheComponentGoes) {
    CreateDataGame();
    // Checked first, because a pointer that was never set would make the null check below pass for
    // nothing.
    ASSERT_NE(DataGame::instance, nullptr);
    scene.reset();
    EXPECT_EQ(DataGame::instance, nullptr);
}

// What the exit says when the save could not be written: the level and pearls by value, the rest
// counted, a value set to what the file already holds left out.
TEST(UnsavedProgress, NamesTheLevelAndPearlsAndCountsTheRest) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> changes;
        std::string said;
    };
    // Every case starts from level 5, 32 pearls and fish 0 owned. In "level and pearls"
    // CURRENT_LEVEL and TOTAL_EARNED change as well but are not counted as other values. The level
    // comes before the pearls whatever the order of the changes, and the verb is singular only for
    // a single other value.
    const std::vector<Case> cases = {
        {"nothing", {}, ""},
        {"same values", {{"LEVEL", 5}, {"FISH_BUY0", 1}}, ""},
        {"level and pearls",
         {{"LEVEL", 6}, {"CURRENT_LEVEL", 6}, {"PEARL", 40}, {"TOTAL_EARNED", 8}},
         "level 6 and 40 pearls were not saved"},
        {"pearls and others",
         {{"PEARL", 41}, {"HAT", 2}, {"MUSIC", 0}},
         "41 pearls and 2 other values were not saved"},
        {"one other", {{"SOUND", 0}}, "1 other value was not saved"},
        {"all three",
         {{"FISH", 3}, {"PEARL", 9}, {"LEVEL", 7}},
         "level 7, 9 pearls and 1 other value were not saved"},
    };
    std::string pattern = (fs::temp_directory_path() / "unsaved-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and pattern holds the real directory name afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = pattern + "/" + c.name + ".db";
        {
            // The block closes this store before the file is opened again. The values must have
            // reached the file by then, or "same values" would report them as unsaved.
            auto saved = engine::KeyValueStore::Open(file);
            saved->SetInt("LEVEL", 5);
            saved->SetInt("PEARL", 32);
            saved->SetInt("FISH_BUY0", 1);
        }
        auto store = engine::KeyValueStore::Open(file);
        for (const auto& [key, value] : c.changes) store->SetInt(key, value);  // not saved yet
        EXPECT_EQ(DataGame::UnsavedProgress(*store), c.said);
        store->Save();
        // Save moves the point of comparison: the file now holds the changes, so nothing differs
        // any more.
        EXPECT_EQ(DataGame::UnsavedProgress(*store), "") << "once saved, nothing is unsaved";
    }
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace reefbite
