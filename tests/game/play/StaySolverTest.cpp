// The stay-level solver on tiny levels: the orders it finds, and the reason it gives when none wins.
#include "game/play/StaySolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/LevelLoader.h"

namespace reefbite {
namespace {

/// A stay level around `layers` (a JSON array); `mode` and `player` are JSON too.
LevelData Level(const std::string& layers, const std::string& mode = R"("Stay")",
                const std::string& player = R"({ "position": [0, -3.5], "point": 5, "scale": 0.45 })") {
    // mode and player are pasted as they are, so mode brings its own quotes. hungerTime is set for
    // each level, though the cases that expect a hunger result use StayCarnage.
    const std::string text = R"({ "mode": )" + mode + R"(, "miniMode": "Classic1", "hungerTime": 3,
        "cameraZone": { "center": [0, 0], "size": [5.6, 10] }, "player": )" +
                             player + R"(, "layers": )" + layers + " }";
    LevelData level;
    std::vector<LevelError> errors;
    EXPECT_TRUE(LevelLoader::Parse(text, "tiny.json", level, errors)) << FormatErrors(errors) << text;
    return level;
}

// The id is what tap orders and reasons show for a fish. Entities written without one appear by
// their path instead, such as layers[0].enemies[1].
std::string Fish(const char* id, float x, float y, int point) {
    return std::string(R"({ "kind": "fish", "id": ")") + id + R"(", "position": [)" + std::to_string(x) +
           ", " + std::to_string(y) + R"(], "point": )" + std::to_string(point) + R"(, "scale": 0.45 })";
}

struct Case {
    const char* name;
    std::string mode;
    std::string layers;
    bool winnable;
    std::string expect;  // a tap order ("a,b") when winnable, else a part of the reason
};

std::string Join(const std::vector<std::string>& taps) {
    std::string s;
    for (const auto& t : taps) s += (s.empty() ? "" : ",") + t;
    return s;
}

TEST(StaySolverTest, FindsTheOrderOrSaysWhyThereIsNone) {
    // Opens one layer and its enemies array; the cases that use it close both themselves, leaving
    // the layer without a limit.
    const std::string two = "[{ \"position\": [0, 0], \"enemies\": [";
    // A fish must have fewer points than the player, and equal is not enough: twin has 5 against
    // 5. The small fish of 4 has to come before the big one of 8. The boost lifts 5 by 20 to 25,
    // above the guard's 20, and damage of 88 leaves a guard of 90 with 2. Damage of 90 kills it
    // without a gain, so the 30 points of next stay out of reach. In the shield case the order
    // names just prey, because the scroll at y = -2 lies on the way from -3.5 to the bomb at 0.
    const std::vector<Case> cases = {
        {"small fish first", R"("Stay")",
         two + Fish("big", 1.5, 0, 8) + "," + Fish("small", -1.5, 0, 4) + "] }]", true, "small,big"},
        {"a fish as big as the player", R"("Stay")", two + Fish("twin", 0, 0, 5) + "] }]", false,
         "the fish twin (5 points) is not smaller than the player (5 points)"},
        {"an add boost makes the guard edible", R"("Stay")",
         two + Fish("guard", 1.5, 0, 20) +
             R"(, { "kind": "boost", "position": [-1.5, 0], "boostType": "Add", "coef": 20 }] }])",
         true, "layers[0].enemies[1],guard"},
        {"the way to the prey crosses a bigger fish", R"("Stay")",
         two + Fish("prey", 0, 2, 2) + "," + Fish("wall", 0, 0, 40) + "] }]", false,
         "on the way to prey, the fish wall (40 points) is not smaller"},
        {"a decrease that takes everything", R"("Stay")",
         two + Fish("prey", 0, 2, 2) +
             R"(, { "kind": "decrease", "position": [0, 0], "decreaseType": "Subtract", "coef": 9 }] }])",
         false, "the decrease layers[0].enemies[1] takes more than the player's 5 points"},
        {"lightning strikes the guard down", R"("Stay")",
         two + Fish("guard", 1.5, 0, 90) +
             R"(, { "kind": "scroll", "position": [-1.5, 0], "scrollType": "Black", "damagedEnemies": [ { "target": "guard", "damage": 88 } ] }] }])",
         true, "layers[0].enemies[1],guard"},
        {"lightning that kills leaves no points", R"("Stay")",
         two + Fish("guard", 1.5, 0, 90) + "," + Fish("next", 1.5, 2, 30) +
             R"(, { "kind": "scroll", "position": [-1.5, 0], "scrollType": "Black", "damagedEnemies": [ { "target": "guard", "damage": 90 } ] }] }])",
         false, "next (30 points) is not smaller"},
        {"rage wins one fight", R"("Stay")",
         two + Fish("shark", 1.5, 0, 400) +
             R"(, { "kind": "scroll", "position": [-1.5, 0], "scrollType": "Red", "carnage": { "duration": "Turns", "turns": 1 } }] }])",
         true, "layers[0].enemies[1],shark"},
        {"a bomb on the way", R"("Stay")",
         two + Fish("prey", 0, 2, 2) + R"(, { "kind": "bomb", "position": [0, 0] }] }])", false,
         "on the way to prey, the bomb layers[0].enemies[1] blows up the player"},
        {"a shield, picked up on the way, carries the fish past the bomb", R"("Stay")",
         two + Fish("prey", 0, 2, 2) +
             R"(, { "kind": "bomb", "position": [0, 0] }, { "kind": "scroll", "position": [0, -2], "scrollType": "Blue", "shield": { "duration": "Turns", "turns": 1 } }] }])",
         true, "prey"},
        {"a later layer waits for the earlier one", R"("Stay")",
         R"([{ "position": [0, 0], "enemies": [)" + Fish("gate", 0, -1, 9) +
             R"(], "limit": { "position": [0, 0], "size": [5.6, 0.3] } }, { "position": [0, 0], "enemies": [)" +
             Fish("snack", 0, 1.5, 3) + "] }]",
         false, "with 5 points on layer 0, the fish gate (9 points)"},
        {"hunger runs out between far bites", R"("StayCarnage")",
         two + Fish("near", 0, -3.0, 1) + "," + Fish("far", 0, 4.5, 2) + "] }]", false,
         "the hunger bar runs out"},
        {"hunger is met when the bites are close", R"("StayCarnage")",
         two + Fish("near", 0, -2.5, 1) + "," + Fish("next", 0, -1.5, 2) + "] }]", true, "near,next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData level = Level(c.layers, c.mode);
        StayProof proof = StaySolver::Solve(level);
        EXPECT_EQ(proof.winnable, c.winnable) << proof.reason << " / " << Join(proof.taps);
        // A win is compared as the whole order, so returning a different winning order would fail
        // here too; a loss is matched by a part of its reason.
        if (c.winnable)
            EXPECT_EQ(Join(proof.taps), c.expect);
        else
            EXPECT_NE(proof.reason.find(c.expect), std::string::npos) << proof.reason;
    }
}

TEST(StaySolverTest, CheckNamesTheLevelAndOnlyLooksAtStayLevels) {
    // The one fish has 5 points against the player's 5 and cannot be eaten, which gives the "0 of
    // 1" expected below.
    LevelData lost = Level("[{ \"position\": [0, 0], \"enemies\": [" + Fish("twin", 0, 0, 5) + "] }]");
    std::vector<LevelError> errors;
    StaySolver::Check(lost, errors);
    // Guards the reads of errors[0] that follow.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "tiny.json");
    EXPECT_EQ(errors[0].path, "layers");
    EXPECT_NE(errors[0].reason.find("no order of taps eats every fish: at best 0 of 1"), std::string::npos)
        << errors[0].reason;

    lost.mode = Mode::Move;  // a move level is won by its goal, not by its layers
    // The layers are left as they were, still impossible to win, so the empty list below is due to
    // the mode alone. The earlier error has to be removed first or it would still be there.
    errors.clear();
    StaySolver::Check(lost, errors);
    EXPECT_TRUE(errors.empty());
}

TEST(StaySolverTest, ManyLayersAreSettledByRememberingLostPositions) {
    // Six layers of four fish that may be eaten in any order: 24^6 orders, few distinct positions.
    std::string layers = "[";
    // The layers get 1, 2, 4, 8, 16 and then 1000 points. Starting from 2 and adding the points of
    // each fish, the player reaches 2 + 4 x 31 = 126: enough to clear the first five layers, far
    // too little for the sixth.
    int points = 1;
    for (int l = 0; l < 6; ++l) {
        layers += std::string(l ? "," : "") + "{ \"position\": [0, 0], \"enemies\": [";
        // x runs through -2.4, -0.8, 0.8 and 2.4, inside the zone's half-width of 2.8, and each
        // layer's row stands one unit above the one before. The ids f00 to f53 do not repeat
        // across layers.
        for (int i = 0; i < 4; ++i)
            layers +=
                std::string(i ? "," : "") + Fish(("f" + std::to_string(l) + std::to_string(i)).c_str(),
                                                 -2.4f + 1.6f * static_cast<float>(i), -3.0f + l, points);
        layers += "]";
        // The last layer gets no limit, since no layer comes after it to be held back.
        if (l < 5) layers += ", \"limit\": { \"position\": [0, 0], \"size\": [5.6, 0.3] }";
        layers += " }";
        points = l == 4 ? 1000 : points * 2;
    }
    layers += "]";
    // The last fish are bigger than the player can ever be: the search must try every order to say so.
    LevelData level = Level(layers, R"("Stay")", R"({ "position": [0, -4.5], "point": 2, "scale": 0.45 })");
    StayProof proof = StaySolver::Solve(level);
    EXPECT_FALSE(proof.winnable);
    // Four fish have 24 orders but just 16 sets of eaten fish, so different orders keep meeting in
    // the same state. 24^6 is about 191 million; a search that forgot its lost positions would run
    // far past this bound.
    EXPECT_LT(proof.positions, 200000u);
}

}  // namespace
}  // namespace reefbite
