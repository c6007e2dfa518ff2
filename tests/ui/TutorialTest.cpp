/*
 * Plays tutorial levels with scripted taps and checks which fish the hand points at and which taps
 * count. Taps are set by game time, so each test steps to a moment between two of them and reads
 * the state dump there. The dump tells which fish are still active, while the Tutorial object
 * reached through CanvasManager tells where the hand is.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/GameHarness.h"
#include "game/enemies/Enemy.h"
#include "game/play/LevelBuilder.h"
#include "ui/CanvasManager.h"
#include "ui/Tutorial.h"

namespace reefbite::testing {
namespace {

using nlohmann::json;

// False means the fish is inactive or not in the dump at all.
bool Active(const json& dump, const std::string& id) {
    for (const json& fish : dump["enemies"])
        if (fish["id"] == id) return fish["active"];
    return false;
}

// Gives an empty string when the hand has no target or the target carries no LevelEntity, so a
// comparison with an id fails instead of crashing.
std::string PointedAt(const Tutorial& t) {
    const engine::GameObject* fish = t.pos.get();
    const auto* entity = fish ? fish->GetComponent<LevelEntity>() : nullptr;
    return entity ? entity->id : "";
}

TEST(InPlayTutorial, OnlyTheFishTheHandPointsAtTakesATapAndTheHandMovesOn) {
    GameHarness game(Options("tutor_stay.json"));
    ASSERT_TRUE(game.built) << game.session.error();
    game.StepSeconds(1.5);
    Tutorial* tutor = CanvasManager::instance->tutorial();
    ASSERT_NE(tutor, nullptr);
    EXPECT_EQ(game.gm().tutor, tutor);
    EXPECT_TRUE(tutor->IsShown());
    EXPECT_TRUE(tutor->hand->activeInHierarchy());
    EXPECT_EQ(PointedAt(*tutor), "first");
    EXPECT_FALSE(game.Dump()["screens"]["levelStats"]) << "the goal counters wait for the first fish";

    // Tapping the big fish (or the next one) first does nothing: the level cannot be lost this way.
    std::string err;
    ASSERT_TRUE(game.session.script().Parse(R"({ "events": [
        { "t": 1.6, "tapObject": "big" }, { "t": 1.8, "tapObject": "second" },
        { "t": 4.0, "tapObject": "first" }, { "t": 7.0, "tapObject": "second" }, { "t": 10.0, "tapObject": "big" } ] })",
                                            "taps", err))
        << err;
    game.StepSeconds(2.3);  // to 3.8 s
    json d = game.Dump();
    EXPECT_FALSE(d["level"]["isLose"]);
    EXPECT_EQ(d["player"]["point"], 5);
    EXPECT_TRUE(Active(d, "big") && Active(d, "second") && Active(d, "first"));

    // The clock is now at 6.8 s, after the tap on "first" at 4.0 and before the one on "second" at
    // 7.0, so the hand must have moved on by itself.
    game.StepSeconds(3);  // the marked fish is eaten: the hand moves on, the counters appear
    d = game.Dump();
    EXPECT_FALSE(Active(d, "first"));
    EXPECT_EQ(PointedAt(*tutor), "second");
    EXPECT_TRUE(d["screens"]["levelStats"]);

    // This reaches 13.3 s, past the last tap at 10.0 with time for that fish to be eaten.
    game.StepSeconds(6.5);
    d = game.Dump();
    EXPECT_TRUE(d["level"]["isWin"]);
    // The starting 5 points plus 1, 3 and 6 for the three fish make 15.
    EXPECT_EQ(d["player"]["point"], 5 + 1 + 3 + 6);
    EXPECT_FALSE(tutor->hand->activeSelf()) << "after the last fish the hand goes";
}

TEST(InPlayTutorial, StartingPastTheEndOfTheListHidesTheHand) {
    GameHarness game(Options("tutor_stay.json"));
    ASSERT_TRUE(game.built) << game.session.error();
    game.Step(2);
    Tutorial* tutor = CanvasManager::instance->tutorial();
    for (size_t listed : {size_t{0}, size_t{3}}) {
        SCOPED_TRACE(listed);
        tutor->listEnemies.resize(listed);
        // The index is one past the last entry: 0 for an empty list, 3 for a list of three. The
        // entries that resize adds on the second pass are empty, and StartTutor must stop before
        // using one.
        tutor->curEnemy = static_cast<int>(listed);
        tutor->StartTutor();
        EXPECT_FALSE(tutor->hand->activeSelf());
        EXPECT_EQ(tutor->pos.get(), nullptr);
    }
}

TEST(InPlayTutorial, ALevelThatIsNoTutorialClosesTheOverlayAndEveryFishTakesTaps) {
    GameHarness game(Options("player_stay.json"));
    ASSERT_TRUE(game.built) << game.session.error();
    game.Step(2);
    EXPECT_FALSE(CanvasManager::instance->tutorial()->IsShown());
    std::string err;
    ASSERT_TRUE(
        game.session.script().Parse(R"({ "events": [ { "t": 3.0, "tapObject": "right" } ] })", "taps", err));
    // Runs on well past the tap at 3.0 s, leaving time for the fish to be reached and eaten.
    game.StepSeconds(6);
    EXPECT_FALSE(Active(game.Dump(), "right"));
}

}  // namespace
}  // namespace reefbite::testing
