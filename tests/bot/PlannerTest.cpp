// The bot's planners on small hand-made views: the order of taps in stay levels, and steering in
// move levels and survival.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/StayPlanner.h"
#include "bot/SteerPlanner.h"

namespace reefbite::bot {
namespace {

using engine::Vec2;

Thing Fish(Vec2 pos, int point, int layer = 0, Vec2 vel = {}) {
    Thing t;
    t.kind = ThingKind::Fish;
    t.pos = pos;
    t.point = point;
    t.layer = layer;
    t.vel = vel;
    t.placed = true;
    return t;
}

Thing Item(ThingKind kind, Vec2 pos, int coef = 0, int op = 0, int layer = 0) {
    Thing t;
    t.kind = kind;
    t.pos = pos;
    t.coef = coef;
    t.op = op;
    t.layer = layer;
    t.radius = 0.35f;
    t.placed = true;
    if (kind == ThingKind::Pearl) t.point = 1;
    return t;
}

SceneView StayView(int point, std::vector<Thing> things, int layers = 1) {
    SceneView v;
    v.ready = v.playing = true;
    v.mode = Mode::Stay;
    v.player.pos = {0, -4};
    v.player.point = point;
    v.player.radius = 0.5f;
    v.layerCount = layers;
    v.things = std::move(things);
    return v;
}

struct StayCase {
    std::string name;
    SceneView view;
    int firstTap;  // index into the view's things
    bool wins;
};

class StayPlannerOrder : public ::testing::TestWithParam<StayCase> {};

TEST_P(StayPlannerOrder, TapsTheFirstStepOfAWinningOrder) {
    const StayCase& c = GetParam();
    StayPlanner planner;
    SceneView view = c.view;
    const std::optional<int> next = planner.Next(view);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, c.firstTap);
    EXPECT_EQ(planner.planWins(), c.wins);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StayPlannerOrder,
    ::testing::Values(
        // The 8 can only be eaten after the 4.
        StayCase{"SmallFirst", StayView(5, {Fish({3, 0}, 8), Fish({-3, 0}, 4)}), 1, true},
        // The way straight up to the 2 crosses the 9: go round by the 3 on the left first.
        StayCase{"AroundABiggerFish", StayView(5, {Fish({0, 4}, 2), Fish({0, 0}, 9), Fish({-3, -2}, 3)}), 2,
                 true},
        // Doubling before the 12 is the only way to it; the decrease is never tapped.
        StayCase{"BoostBeforeTheBigOne",
                 StayView(7, {Fish({3, 0}, 12), Item(ThingKind::Decrease, {-3, 2}, 2),
                              Item(ThingKind::Boost, {-3, -1}, 2)}),
                 2, true},
        // The next layer opens only when this one is empty; its 6 needs the 3 of this one.
        StayCase{"LayersInTurn", StayView(4, {Fish({2, 0}, 6, 1), Fish({-2, 0}, 3, 0)}, 2), 1, true},
        // Nothing wins: the best it can do is the one fish it can eat.
        StayCase{"NoWinEatsWhatItCan", StayView(3, {Fish({3, 0}, 20), Fish({-3, 0}, 2)}), 1, false}),
    [](const auto& info) { return info.param.name; });

struct DashCase {
    std::string name;
    std::vector<Thing> things;  // the last one is the target
    int point;
    bool survives;
    int pointAfter;
};

class StayPlannerDash : public ::testing::TestWithParam<DashCase> {};

// The bot's board goes through the game's own search: what is not placed in a layer is met on the
// way but never tapped, so the one placed fish is the only tap there is.
TEST_P(StayPlannerDash, MeetsWhatLiesOnTheWay) {
    const DashCase& c = GetParam();
    SceneView v = StayView(c.point, c.things);
    for (size_t i = 0; i + 1 < v.things.size(); ++i) v.things[i].placed = false;
    std::vector<int> thingOf;
    const StayBoard board = StayPlanner::Board(v, thingOf);
    ASSERT_EQ(thingOf.size(), v.things.size());
    const StayPlan plan = StaySearch::Run(board, {});
    EXPECT_EQ(plan.winnable, c.survives) << plan.reason;
    if (c.survives) {
        EXPECT_EQ(plan.points, c.pointAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StayPlannerDash,
    ::testing::Values(
        DashCase{"EatsASmallerFishOnTheWay", {Fish({0, -1}, 2), Fish({0, 2}, 6)}, 5, true, 13},
        DashCase{"CaughtByABiggerOneOnTheWay", {Fish({0, -1}, 9), Fish({0, 2}, 2)}, 5, false, 0},
        DashCase{"ABombOnTheWayEndsIt", {Item(ThingKind::Bomb, {0.2f, -1}), Fish({0, 2}, 2)}, 5, false, 0},
        DashCase{
            "ADecreaseOnTheWayHalves", {Item(ThingKind::Decrease, {0, -1}, 2), Fish({0, 2}, 1)}, 8, true, 5},
        DashCase{"FarThingsAreNotMet", {Fish({3, -1}, 9), Fish({0, 2}, 2)}, 5, true, 7}),
    [](const auto& info) { return info.param.name; });

SceneView MoveView(int point, std::vector<Thing> things, bool survival = false) {
    SceneView v;
    v.ready = v.playing = true;
    v.mode = Mode::Move;
    v.goal = MiniMode::Classic1;
    v.survival = survival;
    v.player.point = point;
    v.player.step = 2;
    v.player.speed = 2.5f;
    v.view = {{0, 0}, {10, 18}};
    v.zone = {{0, 0}, {24, 24}};
    for (Thing& t : things) t.placed = false;
    v.things = std::move(things);
    return v;
}

struct SteerCase {
    std::string name;
    SceneView view;
    Vec2 towards;  // the choice should head this way...
    float minDot;  // ...at least this much (cosine)
};

class SteerPlannerChoice : public ::testing::TestWithParam<SteerCase> {};

TEST_P(SteerPlannerChoice, HeadsTheSafeAndHungryWay) {
    const SteerCase& c = GetParam();
    const SteerPlanner planner;
    const SteerPlanner::Choice choice = planner.Choose(c.view);
    ASSERT_FALSE(choice.still);
    const Vec2 d = (choice.target - c.view.player.pos).Normalized();
    EXPECT_GE(Vec2::Dot(d, c.towards.Normalized()), c.minDot) << "heads (" << d.x << ", " << d.y << ")";
    EXPECT_GT(choice.score, -100) << "the choice should not end in a catch";
}

Thing Big(Vec2 pos, Vec2 vel, int step = 5) {
    Thing t = Fish(pos, 50, 0, vel);
    t.step = step;
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteerPlannerChoice,
    ::testing::Values(
        SteerCase{"ToASmallFish", MoveView(10, {Fish({2.5f, 1.5f}, 3)}), {2.5f, 1.5f}, 0.8f},
        // A big fish swims straight at it along its row and another waits below: up and off the row.
        SteerCase{
            "OffTheRowOfABigFish", MoveView(10, {Big({4, 0}, {-3, 0}), Big({0, -2.5f}, {})}), {0, 1}, 0.5f},
        // The small fish lies behind a big one coming this way: not that way.
        SteerCase{
            "NotPastABigFishForPrey", MoveView(10, {Big({2, 0}, {-3, 0}), Fish({3, 0}, 2)}), {-1, 0}, -0.2f},
        // Survival compares size steps: an equal step is prey.
        SteerCase{"SurvivalEqualStepIsPrey", MoveView(10, {Big({-2.5f, 0}, {}, 2)}, true), {-1, 0}, 0.8f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace reefbite::bot
