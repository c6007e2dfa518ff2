/*
 * Runs levels through a GameHarness and checks the rules of play: time scale, counting and winning
 * in different kinds of level, the won and lost states, the next level and the backgrounds. The
 * tests set up a situation by hand (points, counts, deactivated fish or pearls), call CheckWin(),
 * Init() or NextLevel() themselves and read the result from GameManager, LevelManager and
 * CanvasManager::instance. The level number lives both in the key-value store and in the static
 * DataGame::CURRENT_LEVEL, which tests read or overwrite. The skin table test needs no game and
 * runs on a bare Engine.
 */
#include <set>

#include <gtest/gtest.h>

#include "../../app/GameHarness.h"
#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PoolingEnemy.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/LevelManager.h"
#include "game/player/PlayerController.h"
#include "ui/CanvasManager.h"

namespace reefbite::testing {
namespace {

using nlohmann::json;

// Steps until play is open, so that what a test does next does not mix with the opening move. A
// level that does not open within the limit fails the test.
void WaitForPlay(GameHarness& game) {
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 5));
}

// Stops at the first lane that spawns. A level without lanes gives false, so a test that expects
// false should first make sure that there is a lane.
bool AnySpawning(const LevelManager& lm) {
    for (const PoolingEnemy* lane : lm.enemiesPool)
        if (lane->IsSpawning()) return true;
    return false;
}

TEST(PlayController, TimeScaleAndPhysicsStepChangeTogether) {
    GameHarness game(Options("play_stay_layers.json"));
    ASSERT_TRUE(game.built);
    game.Step();
    GameManager& gm = game.gm();
    EXPECT_FLOAT_EQ(gm.fixedDeltaTime, 0.02f);
    // Starting with 0 shows that the physics step is worked out from the kept 0.02 and not from
    // the current step: scaled from the current one, it would stay 0 for the values that follow.
    // At 0.1 it has to be 0.02 x 0.1 = 0.002.
    for (float t : {0.0f, 0.1f, 0.2f, 1.0f}) {
        SCOPED_TRACE(t);
        gm.SetTimeScale(t);
        EXPECT_FLOAT_EQ(engine::Time::Current().timeScale, t);
        EXPECT_FLOAT_EQ(engine::Time::Current().fixedDeltaTime, 0.02f * t);
    }
    // Frozen, the opening move waits where it is; back at 1 it goes on.
    gm.SetTimeScale(0);
    const engine::Vec3 frozenAt = engine::Camera::main()->transform().position();
    // 5 s is more than the whole opening move needs, so a camera that ignored the time scale would
    // have arrived by the end of it.
    game.StepSeconds(5);
    EXPECT_EQ(engine::Camera::main()->transform().position(), frozenAt);
    EXPECT_FALSE(gm.isPlay());
    gm.SetTimeScale(1);
    WaitForPlay(game);
}

TEST(PlayController, MoveClassic1CountsEveryCheckAndStopsTheSpawnersAtTheTarget) {
    GameHarness game(Options("play_move_classic1.json"));
    ASSERT_TRUE(game.built);
    WaitForPlay(game);
    GameManager& gm = game.gm();
    LevelManager& lm = *gm.levelManage;
    // One lane, and it is spawning, so the later check that nothing spawns shows a real change and
    // not an empty pool.
    ASSERT_EQ(lm.enemiesPool.size(), 1u);
    EXPECT_TRUE(AnySpawning(lm));
    gm.enemyCount = 100;  // kills never win a move level
    for (int i = 1; i <= 3; ++i) {
        // Checked before the call, so at i = 3 it also shows that a count of two out of three does
        // not win.
        EXPECT_FALSE(gm.isWin());
        gm.CheckWin();
        EXPECT_EQ(lm.currentEnemies, i);
        EXPECT_EQ(CanvasManager::instance->textCurrentEnemies(), "<sprite=0> " + std::to_string(i) + "/3");
    }
    EXPECT_TRUE(gm.isWin());
    EXPECT_TRUE(CanvasManager::instance->dialogWin());
    EXPECT_FALSE(AnySpawning(lm));
    gm.CheckWin();  // once won, nothing more is counted
    EXPECT_EQ(lm.currentEnemies, 3);
}

TEST(PlayController, ALanesFishSwimAtTheLanesScale) {
    GameHarness game(Options("play_move_small_fish.json"));
    ASSERT_TRUE(game.built);
    WaitForPlay(game);
    game.StepSeconds(2);
    LevelManager& lm = *game.gm().levelManage;
    ASSERT_EQ(lm.enemiesPool.size(), 2u);
    // One scale for each lane, in the order of enemiesPool.
    const float want[] = {0.5f, 1.0f};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        bool seen = false;
        for (engine::GameObject* fish : lm.enemiesPool[i]->pooledEnemies) {
            // Pooled fish that are not in use are inactive and are skipped. Without `seen`, a lane
            // with no active fish would pass with nothing checked.
            if (!fish->activeSelf()) continue;
            seen = true;
            // Fish of fewer than 10 points keep the scale they were made at.
            EXPECT_FLOAT_EQ(fish->GetComponent<Enemy>()->oriScale, want[i]);
        }
        EXPECT_TRUE(seen);
    }
}

TEST(PlayController, PearlLevelIsWonWhenTheLastPearlGoesAndKeepsItsSpawners) {
    GameHarness game(Options("play_move_pearls.json"));
    ASSERT_TRUE(game.built);
    WaitForPlay(game);
    GameManager& gm = game.gm();
    LevelManager& lm = *gm.levelManage;
    EXPECT_EQ(lm.targetPearl, 6);
    EXPECT_EQ(lm.currentPearl, 0);
    EXPECT_EQ(CanvasManager::instance->textCurrentPearl(), "<sprite=0> 0/6");
    for (int i = 0; i < 5; ++i) lm.pearlParent->GetChild(i)->SetActive(false);
    // Five pearls go before this single call and the count still reads 5, so it does not follow
    // the number of CheckWin() calls as in the Classic1 level.
    gm.CheckWin();
    EXPECT_FALSE(gm.isWin());
    EXPECT_EQ(lm.currentPearl, 5);
    EXPECT_EQ(CanvasManager::instance->textCurrentPearl(), "<sprite=0> 5/6");
    lm.pearlParent->GetChild(5)->SetActive(false);
    gm.CheckWin();
    EXPECT_TRUE(gm.isWin());
    EXPECT_EQ(lm.currentPearl, 6);
    // Unlike the Classic1 level, where reaching the target stops the lanes, this one goes on
    // spawning after the win.
    EXPECT_TRUE(AnySpawning(lm));
}

TEST(PlayController, BossLevelGrowsThePlayerOnceAndIsWonOnlyWhenTheBossIsGone) {
    GameHarness game(Options("play_move_boss.json"));
    ASSERT_TRUE(game.built);
    WaitForPlay(game);
    GameManager& gm = game.gm();
    ASSERT_NE(gm.levelManage->boss, nullptr);
    PlayerController& player = *gm.player;
    const float ori = player.oriScale;
    gm.CheckWin();
    EXPECT_FALSE(player.isScale);
    player.point = 40;
    // The second call shows that the growth happens once: applied on each call, it would give 1.2
    // x 1.2 = 1.44 times the old scale.
    gm.CheckWin();
    gm.CheckWin();
    EXPECT_TRUE(player.isScale);
    EXPECT_FLOAT_EQ(player.oriScale, ori * 1.2f);
    // 40 points make the player grow but do not win, because the boss is still active.
    EXPECT_FALSE(gm.isWin());
    gm.levelManage->boss->gameObject()->SetActive(false);
    gm.CheckWin();
    EXPECT_TRUE(gm.isWin());
}

TEST(PlayController, NextLevelSavesTheNumberAndBuildsItWithAFreshPearlReward) {
    GameHarness game(Options("", 5));
    ASSERT_TRUE(game.built);
    game.Step();
    GameManager& gm = game.gm();
    std::set<int> rewards;
    for (int i = 0; i < 40; ++i) {
        gm.NextLevel();
        rewards.insert(gm.levelPearl);
        game.Step();
    }
    // 5 + 40 = 45, in the store as well as in the static value, so the number is saved and the
    // running game uses the same one.
    EXPECT_EQ(game.store->GetInt(DataGame::LEVEL), 45);
    EXPECT_EQ(DataGame::CURRENT_LEVEL, 45);
    EXPECT_EQ(gm.level->name, "Level 45");
    EXPECT_EQ(engine::Scene::Current()->Find("Level 44"), nullptr);  // the old level is gone
    // Comparing whole sets checks two things: no reward falls outside 8 to 11, and each of the
    // four turns up at least once in the 40 builds.
    EXPECT_EQ(rewards, (std::set<int>{8, 9, 10, 11}));
}

TEST(PlayController, ALevelNumberWithNoTemplateLeavesTheSceneEmptyWithTheFlagsReset) {
    GameHarness game(Options("", 5));
    ASSERT_TRUE(game.built);
    game.StepSeconds(0.5);
    GameManager& gm = game.gm();
    // Gives Init() a lost state to clear; otherwise the isLose() check below would pass on a flag
    // that had not been set.
    gm.SetLose(true);
    DataGame::CURRENT_LEVEL = -1;
    gm.Init();
    EXPECT_EQ(gm.level, nullptr);
    EXPECT_TRUE(gm.isPlay());
    EXPECT_FALSE(gm.isLose());
    // With no level there is no opening move: play is open and the camera is at its resting place
    // straight after Init(), before a single step.
    EXPECT_EQ(engine::Camera::main()->transform().position(), gm.camPos);
    game.StepSeconds(1);
    EXPECT_EQ(engine::Scene::Current()->Find("Level 5"), nullptr);
    // No expectation follows: these two calls only have to return while gm.level is null.
    gm.CheckWin();
    gm.CheckLayer();
}

// How a level stands is one value: whatever order the events of a level come in, it is never won and
// lost at once, and the first outcome stands until the player fish is revived or a level is built.
TEST(PlayController, ALevelIsNeverWonAndLostAtOnce) {
    enum Step { Caught, GoalMet, Revived, Rebuilt };
    // A row gives the events in order, the state they must end in and whether the win dialog is
    // up. In each row the dialog goes together with PlayState::Won.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        PlayState state;
        bool winScreen;
    };
    const Case cases[] = {
        {"caught", {Caught}, PlayState::Lost, false},
        {"goal met", {GoalMet}, PlayState::Won, true},
        {"caught, then the goal met", {Caught, GoalMet}, PlayState::Lost, false},
        {"goal met, then caught", {GoalMet, Caught}, PlayState::Won, true},
        {"caught, revived, then the goal met", {Caught, Revived, GoalMet}, PlayState::Won, true},
        {"won, then a revive", {GoalMet, Revived}, PlayState::Won, true},
        {"caught, then the level rebuilt", {Caught, Rebuilt}, PlayState::Playing, false},
        {"caught, the level rebuilt, then the goal met", {Caught, Rebuilt, GoalMet}, PlayState::Won, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(Options("play_stay_layers.json"));
        ASSERT_TRUE(game.built);
        GameManager& gm = game.gm();
        EXPECT_EQ(gm.playState(), PlayState::NotStarted);
        game.Step();
        // One step takes the level from NotStarted to Playing, while the opening move still blocks
        // input. So Playing says that the level has no outcome yet, and isPlay() says whether the
        // player may act.
        ASSERT_EQ(gm.playState(), PlayState::Playing);
        for (Step step : c.steps) {
            switch (step) {
                case Caught:
                    gm.SetLose(true);
                    break;
                case GoalMet:
                    // Meets the goal by the count alone, without eating a fish, and leaves the
                    // verdict to CheckWin(). After Caught the level has to stay lost.
                    gm.enemyCount = gm.GetEnemyMax();
                    gm.CheckWin();
                    break;
                case Revived:
                    // Stands for a revive by clearing the lost flag. After a win this must change
                    // nothing.
                    gm.SetLose(false);
                    break;
                case Rebuilt:
                    gm.Init();
                    break;
            }
            // Checked after each event, so a state that is won and lost only in the middle of a
            // sequence fails too, even if the last state is right.
            EXPECT_FALSE(gm.isWin() && gm.isLose());
        }
        EXPECT_EQ(gm.playState(), c.state);
        EXPECT_EQ(gm.isWin(), c.state == PlayState::Won);
        EXPECT_EQ(gm.isLose(), c.state == PlayState::Lost);
        EXPECT_EQ(CanvasManager::instance->dialogWin(), c.winScreen);
    }
}

TEST(PlayController, FromLevel50TheBackgroundTakesTheChosenMapTheme) {
    const struct {
        int level;
        bool swapped;
    } cases[] = {{49, false}, {50, true}, {61, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto kv = engine::KeyValueStore::OpenInMemory();
        // The map has to be stored before the harness is built, because the store is then moved
        // into it and the test no longer holds it.
        kv->SetInt(DataGame::MAP, 2);
        GameHarness game(Options("", c.level), std::move(kv));
        ASSERT_TRUE(game.built);
        game.Step(2);
        engine::GameObject* bg = game.gm().level->Find("Background");
        ASSERT_NE(bg, nullptr);
        ASSERT_EQ(bg->childCount(), 1);
        // Compares two booleans: at level 49 the picture must have some other name although map 2
        // is chosen, and from level 50 it must be that map's.
        EXPECT_EQ(bg->GetChild(0)->name == "Background 2", c.swapped) << bg->GetChild(0)->name;
    }
}

TEST(PlayController, TheBackgroundCoversAllTheCameraCanShowWithEverySea) {
    // Loaded only to learn how many seas there are; the games below are built separately.
    LevelCatalogue catalogue;
    std::vector<LevelError> errors;
    ASSERT_TRUE(catalogue.Load(errors));
    const int seas = static_cast<int>(catalogue.horizontalMaps.size());
    // The numbered levels from 50 take the chosen sea; tall and wide camera zones among them.
    for (int level : {50, 52, 54, 56, 57}) {
        // Every sea of the map chooser, and one past them (a sea this catalogue does not have).
        for (int map = 0; map <= seas; ++map) {
            SCOPED_TRACE("level " + std::to_string(level) + ", sea " + std::to_string(map));
            auto kv = engine::KeyValueStore::OpenInMemory();
            kv->SetInt(DataGame::MAP, map);
            GameHarness game(Options("", level), std::move(kv));
            ASSERT_TRUE(game.built);
            game.Step(2);
            engine::GameObject* bg = game.gm().level->Find("Background");
            if (!bg) continue;  // a level without a picture
            ASSERT_EQ(bg->childCount(), 1);
            engine::GameObject* picture = bg->GetChild(0);
            auto* art = picture->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(art, nullptr);
            const engine::Vec2 at = picture->transform().position().xy();
            // The mesh bounds are relative to the picture, so its world position is added to their
            // centre.
            const engine::Rect drawn{art->mesh().Bounds().center + at, art->mesh().Bounds().size};
            const engine::BoxCollider2D* zone = game.gm().levelManage->cameraZone;
            ASSERT_NE(zone, nullptr);
            const engine::Rect area{zone->transform().position().xy() + zone->offset, zone->size};
            // Both rectangles lie along the axes, so containing two opposite corners of the zone
            // means containing all of it.
            EXPECT_TRUE(drawn.Contains(area.Min()) && drawn.Contains(area.Max()))
                << "the picture covers the camera zone";
            // Past the picture, the sea's skirt reaches beyond any view the camera can take.
            engine::GameObject* skirt = picture->Find("Skirt");
            ASSERT_NE(skirt, nullptr);
            // These bounds stay relative to the picture, so the zone's corners are shifted by -at
            // to meet them. The skirt must then reach 30 units past the zone on each side.
            const engine::Rect around = skirt->GetComponent<engine::SpriteRenderer>()->mesh().Bounds();
            const engine::Vec2 reach{30, 30};
            EXPECT_TRUE(around.Contains(area.Min() - at - reach) && around.Contains(area.Max() - at + reach));
            // And the view the player sees in play is all inside.
            game.StepSeconds(3);
            const engine::Rect view = engine::Camera::main()->viewRect();
            const engine::Rect all{around.center + at, around.size};
            EXPECT_TRUE(all.Contains(view.Min()) && all.Contains(view.Max()));
        }
    }
}

TEST(PlayController, TapOnAFishBehindAnUnopenedLimitShowsTheNotice) {
    GameHarness game(Options("play_stay_layers.json"));
    ASSERT_TRUE(game.built);
    std::string err;
    ASSERT_TRUE(
        game.session.script().Parse(R"({ "events": [ { "t": 2.5, "tapObject": "b" } ] })", "tap", err));
    // The tap comes at 2.5 s, when the opening move of 1.75 s is over; the further second gives
    // the notice time to appear.
    game.StepSeconds(3.5);
    EXPECT_TRUE(CanvasManager::instance->noticeTapFish());
    EXPECT_FLOAT_EQ(CanvasManager::instance->noticeTapFishPosition().y, 4);
    EXPECT_FLOAT_EQ(game.gm().player->transform().position().y, -3);  // the player did not move
}

TEST(LevelSkinTable, EachEntryGrowsFromThePreviousRoundedEntry) {
    engine::Engine engine;
    // The switch is global and outlives this test, so the end of the test turns logging back on.
    engine::Debug::logEnabled = false;
    auto* lm = engine.scene().CreateObject("Level")->AddComponent<LevelManager>();
    lm->minSkinScalePoint = 10;
    lm->maxSkinScalePoint = 10000;
    lm->CreatSkinScales(24);
    ASSERT_EQ(lm->skinScale.size(), 24u);
    // ratio = 1000^(1/23) = 1.35115: 13.51 -> 14, 14 x ratio = 18.92 -> 19 (not 18 from 10 x ratio^2).
    EXPECT_EQ(lm->skinScale[0], 10);
    EXPECT_EQ(lm->skinScale[1], 14);
    EXPECT_EQ(lm->skinScale[2], 19);
    // 19 x 1.35115 = 25.67, rounded to 26.
    EXPECT_EQ(lm->skinScale[3], 26);
    // A strict rise means that rounding does not make two neighbours equal.
    for (size_t i = 1; i < lm->skinScale.size(); ++i) EXPECT_GT(lm->skinScale[i], lm->skinScale[i - 1]);
    EXPECT_NEAR(lm->skinScale.back(), 10000, 500);  // the rounding of each step adds up
    engine::Debug::logEnabled = true;
}

}  // namespace
}  // namespace reefbite::testing
