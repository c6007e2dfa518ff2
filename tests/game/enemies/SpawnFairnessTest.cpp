// Fair play in the move levels, measured on small levels with a player that never moves: no fish it
// cannot eat reaches it in the first seconds, and no height is safe for long.
#include <gtest/gtest.h>

#include "app/GameHarness.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerController.h"

namespace reefbite::testing {
namespace {

/// What befell a player that never moves.
struct Watch {
    double firstThreat = -1;  // run seconds when a fish it cannot eat first came within reach
    double lostAt = -1;
};

Watch StandStill(const std::string& level, unsigned long long seed, double seconds) {
    CommandLine o = Options(level, 1);
    o.seed = seed;
    GameHarness game(o);
    EXPECT_TRUE(game.built) << game.session.error();
    Watch w;
    if (!game.built) return w;
    for (int f = 0; f < static_cast<int>(seconds * 60) && w.lostAt < 0; ++f) {
        game.Step();
        const PlayerController* p = game.gm().player;
        if (game.gm().isLose()) w.lostAt = f / 60.0;
        if (!p || w.firstThreat >= 0) continue;
        for (const Enemy* e : game.gm().level->GetComponentsInChildren<Enemy>()) {
            const float d = (e->transform().position().xy() - p->transform().position().xy()).Length();
            if (e->point >= p->point && d < 1.5f) {
                w.firstThreat = f / 60.0;
                break;
            }
        }
    }
    return w;
}

TEST(SpawnFairness, NoFishThePlayerCannotEatReachesItInTheFirstSeconds) {
    constexpr double kFirstSeconds = 4.5;  // what a player gets to find their fins
    for (unsigned long long seed : {1ULL, 2ULL, 3ULL}) {
        const Watch w = StandStill("fair_start.json", seed, 20);
        // The lane sends nothing but big fish, 3 s away: the first seconds are safe all the same...
        EXPECT_TRUE(w.firstThreat < 0 || w.firstThreat >= kFirstSeconds)
            << "seed " << seed << ": " << w.firstThreat;
        // ...and after them the big fish come.
        EXPECT_GE(w.lostAt, kFirstSeconds) << "seed " << seed;
    }
}

TEST(SpawnFairness, StandingStillBetweenTheLanesIsNotSafeForLong) {
    for (unsigned long long seed : {1ULL, 2ULL, 3ULL}) {
        const Watch w = StandStill("still_gap.json", seed, 60);
        EXPECT_GE(w.lostAt, 0) << "seed " << seed << ": a fish that never moves was never eaten in a minute";
    }
}

}  // namespace
}  // namespace reefbite::testing
