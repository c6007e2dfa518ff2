/*
 * Checks that work posted to the engine's dispatcher runs on the main thread at the next frame and
 * in posting order. A last test covers the bounds and repeatability of Random, whose state is
 * static, so it sets the seed before drawing.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/Engine.h"

using namespace engine;

namespace {

TEST(MainThreadDispatcherTest, WorkFromOtherThreadsRunsOnTheMainThreadInOrderAtTheNextFrame) {
    Engine engine;
    const auto mainId = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            engine.dispatcher().Post([&, i] {
                order.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainId;
            });
    });
    // All 100 posts are complete after the join, so the next step can be expected to run every
    // one. Only the posted work touches order, and it needs no lock because it runs on this
    // thread.
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the frame";
    engine.Step();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_TRUE(allOnMain);
}

TEST(MainThreadDispatcherTest, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    Engine engine;
    int runs = 0;
    engine.dispatcher().Post([&] {
        ++runs;
        // Queued while the first task runs. If the same drain picked it up, runs would already be
        // 2 after one step.
        engine.dispatcher().Post([&] { ++runs; });
    });
    engine.Step();
    EXPECT_EQ(runs, 1);
    engine.Step();
    EXPECT_EQ(runs, 2);
}

TEST(RandomTest, RangesFollowTheirIntervalsAndTheSeedRepeats) {
    Random::InitState(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4) << "integer draws exclude the upper bound";
        sawLow = sawLow || v == 0;
        const float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawLow);
    // Equal bounds leave no integer to draw, and the lower one is returned.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(42);
    const float a = Random::Range(0.0f, 100.0f);
    // The same seed must give the same first draw.
    Random::InitState(42);
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 100.0f), a);
}

}  // namespace
