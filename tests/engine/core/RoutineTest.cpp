/*
 * Checks when coroutines resume, how they nest and what ends them, by running an Engine a counted
 * number of frames. Small routines write into a Trace the frame numbers at which they go on and
 * how often they get to their end; a test starts them on the fixture's host component, steps the
 * engine and compares the notes. The Trace belongs to the test and not to the routine, so it can
 * be read after the routine is gone. Two further tests check the cap on frame time and the number
 * of physics steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/platform/Engine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Host : public Component {};

struct Trace {
    std::vector<long long> frames;
    int done = 0;
};

Routine WaitGame(Trace* t, double seconds) {
    co_await WaitForSeconds(seconds);
    t->frames.push_back(Time::Current().frameCount);
    t->done++;
}

Routine WaitReal(Trace* t, double seconds) {
    co_await WaitForSecondsRealtime(seconds);
    t->frames.push_back(Time::Current().frameCount);
    t->done++;
}

// Notes the frame before it waits, so the frame in which it was started is noted too. It has no
// end of its own.
Routine EveryFrame(Trace* t) {
    while (true) {
        t->frames.push_back(Time::Current().frameCount);
        co_await NextFrame();
    }
}

// Calls itself down to depth 0 without waiting for time, so Leaf(t, 3) adds four to done, the
// innermost first.
Routine Leaf(Trace* t, int depth) {
    if (depth > 0) co_await Leaf(t, depth - 1);
    t->done++;
}

Routine Parent(Trace* t) {
    co_await WaitGame(t, 0.5);
    co_await Leaf(t, 3);
    // No frame has the number -1, so as the last entry it shows that the parent went on after both
    // of its waits.
    t->frames.push_back(-1);
}

Routine Deep(Trace* t, int depth) {
    if (depth > 0) co_await Deep(t, depth - 1);
    t->done++;
}

// Counts how often its destructor runs, which shows whether the locals of an unfinished routine
// were cleaned up.
struct Guarded {
    int* destroyed;
    ~Guarded() { ++*destroyed; }
};

Routine HoldsLocal(int* destroyed, Trace* t) {
    Guarded g{destroyed};
    co_await WaitForSeconds(10);
    t->done++;
}

class RoutineTest : public ::testing::Test {
protected:
    // The members are set up in the order they stand in: obj needs the engine's scene, and host
    // needs obj.
    Engine engine;
    GameObject* obj = engine.scene().CreateObject("host");
    Host* host = obj->AddComponent<Host>();
};

struct ScaleCase {
    float scale;
    // The frame is 0.5 * 60 / scale: 30 at normal speed, 150 at a scale of 0.2.
    long long expectedFrame;  // frame on which a 0.5 s game-time wait started in frame 0 resumes
};

class GameTimeWait : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(GameTimeWait, StretchesWithTheTimeScale) {
    Time::Current().timeScale = GetParam().scale;
    Trace t;
    host->StartCoroutine(WaitGame(&t, 0.5));
    // More than the 150 frames of the slowest case.
    engine.Step(200);
    ASSERT_EQ(t.frames.size(), 1u);
    EXPECT_EQ(t.frames[0], GetParam().expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Scales, GameTimeWait,
                         ::testing::Values(ScaleCase{1.0f, 30}, ScaleCase{0.5f, 60}, ScaleCase{2.0f, 15},
                                           ScaleCase{0.2f, 150}),
                         [](const auto& info) { return CaseName::Of("scale", info.param.scale); });

TEST_F(RoutineTest, GameTimeWaitFreezesWhileTimeScaleIsZeroButRealTimeWaitDoesNot) {
    Trace game, real;
    host->StartCoroutine(WaitGame(&game, 0.5));
    host->StartCoroutine(WaitReal(&real, 0.5));
    Time::Current().timeScale = 0;
    engine.Step(120);
    EXPECT_EQ(game.done, 0);
    EXPECT_EQ(real.done, 1);
    EXPECT_EQ(real.frames[0], 30);
    Time::Current().timeScale = 1;
    engine.Step(30);
    EXPECT_EQ(game.done, 1);
    // The 120 frames at scale zero bring the game-time wait no further, so it still needs all of
    // its 30 frames after them.
    EXPECT_EQ(game.frames[0], 150);
}

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndThenOncePerFrame) {
    Trace t;
    host->StartCoroutine(EveryFrame(&t));
    // Nothing has been stepped yet; StartCoroutine itself ran the routine up to its first wait.
    EXPECT_EQ(t.frames, (std::vector<long long>{0}));
    engine.Step(3);
    EXPECT_EQ(t.frames, (std::vector<long long>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, DeactivatedObjectsRoutineNeverResumesEvenAfterReactivation) {
    Trace t;
    host->StartCoroutine(WaitGame(&t, 0.1));
    // The wait would end after 6 frames. Deactivating drops the routine for good instead of
    // pausing it, so the scheduler has no task left at the end.
    obj->SetActive(false);
    engine.Step(30);
    obj->SetActive(true);
    engine.Step(30);
    EXPECT_EQ(t.done, 0);
    EXPECT_EQ(engine.scheduler().taskCount(), 0);
}

TEST_F(RoutineTest, DestroyedObjectEndsItsRoutinesAndRunsTheirDestructors) {
    int destroyed = 0;
    Trace t;
    host->StartCoroutine(HoldsLocal(&destroyed, &t));
    Destroy(obj);
    engine.Step(1);
    EXPECT_EQ(destroyed, 1);
    // About 11.7 s, longer than the ten-second wait, so a routine that had survived would have
    // reached its end by now.
    engine.Step(700);
    EXPECT_EQ(t.done, 0);
}

TEST_F(RoutineTest, StopByHandleAndRestartPattern) {
    Trace t;
    RoutineHandle h = host->StartCoroutine(WaitGame(&t, 0.5));
    EXPECT_TRUE(h.running());
    engine.Step(10);
    host->StopCoroutine(h);
    EXPECT_FALSE(h);
    h = host->StartCoroutine(WaitGame(&t, 0.5));
    // The new wait counts its own 30 frames; the 10 frames of the stopped one do not help it
    // along. The old wait, had it lived on, would have raised done within these 29 frames.
    engine.Step(29);
    EXPECT_EQ(t.done, 0);
    engine.Step(1);
    EXPECT_EQ(t.done, 1);
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesTheCallerWhenItEnds) {
    Trace t;
    host->StartCoroutine(Parent(&t));
    engine.Step(29);
    EXPECT_EQ(t.done, 0);
    engine.Step(1);
    EXPECT_EQ(t.done, 1 + 4) << "the wait, then four nested leaves in the same frame";
    EXPECT_EQ(t.frames.back(), -1);
}

TEST_F(RoutineTest, DeepChainsOfImmediateAwaitsDoNotOverflowTheStack) {
    Trace t;
    // No level waits for time, so the whole chain ends inside this call, without a step. Resuming
    // each caller by a nested call would use up stack for all 100000 levels.
    host->StartCoroutine(Deep(&t, 100000));
    EXPECT_EQ(t.done, 100001);
}

// The conditions hold a pointer to the flag, so they see what the test changes between frames.
Routine UntilFlag(bool* flag, Trace* t) {
    co_await WaitUntil([flag] { return *flag; });
    t->frames.push_back(Time::Current().frameCount);
    co_await WaitWhile([flag] { return *flag; });
    t->frames.push_back(Time::Current().frameCount);
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckEveryFrame) {
    bool flag = false;
    Trace t;
    host->StartCoroutine(UntilFlag(&flag, &t));
    engine.Step(5);
    EXPECT_TRUE(t.frames.empty());
    flag = true;
    engine.Step(1);
    EXPECT_EQ(t.frames, (std::vector<long long>{6}));
    engine.Step(3);
    flag = false;
    engine.Step(1);
    EXPECT_EQ(t.frames, (std::vector<long long>{6, 10}));
}

Routine EndOfFrame(std::vector<std::string>* log) {
    co_await WaitForEndOfFrame();
    log->push_back("end");
}

class LateLogger : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void LateUpdate() override { log->push_back("late"); }
};

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdateOfTheSameFrame) {
    std::vector<std::string> log;
    obj->AddComponent<LateLogger>()->log = &log;
    // One frame is run and its log cleared first, so the comparison holds just the frame in which
    // the routine was started.
    engine.Step(1);
    log.clear();
    host->StartCoroutine(EndOfFrame(&log));
    engine.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end"}));
}

// The handle is read through a pointer because the routine already runs inside StartCoroutine,
// before the caller has stored the returned handle. The first wait gives the caller time for that.
Routine StopsItself(Host* self, RoutineHandle* me, Trace* t) {
    co_await NextFrame();
    self->StopCoroutine(*me);
    t->done++;  // runs on until the next wait
    co_await NextFrame();
    t->done += 100;
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    Trace t;
    RoutineHandle h;
    h = host->StartCoroutine(StopsItself(host, &h, &t));
    engine.Step(5);
    EXPECT_EQ(t.done, 1);
    EXPECT_EQ(engine.scheduler().taskCount(), 0);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
    obj->SetActive(false);
    Trace t;
    RoutineHandle h = host->StartCoroutine(EveryFrame(&t));
    EXPECT_FALSE(h);
    EXPECT_TRUE(t.frames.empty());
}

TEST(TimeTest, FrameTimeIsCappedSoAStallRunsBoundedPhysicsSteps) {
    Engine engine;
    engine.Frame(5.0f);
    EXPECT_FLOAT_EQ(Time::Current().unscaledDeltaTime, Time::Current().maximumDeltaTime);
    // The one extra step allows for time left over from an earlier frame.
    EXPECT_LE(engine.physicsStepsLastFrame(), static_cast<int>(Time::Current().maximumDeltaTime / 0.02f) + 1);
    EXPECT_DOUBLE_EQ(Time::Current().realtimeSinceStartup, 5.0) << "real time still tells the truth";
}

TEST(TimeTest, PhysicsStepsFollowScaledTime) {
    Engine engine;
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        steps += engine.physicsStepsLastFrame();
    }
    EXPECT_EQ(steps, 50) << "one second of 0.02 s steps";
    Time::Current().timeScale = 0.2f;
    // A fifth of a second of game time divided into steps of 0.004 s gives 50 steps again. The
    // tolerance of one below covers rounding and leftover time.
    Time::Current().fixedDeltaTime = 0.02f * 0.2f;  // scale and step change together
    steps = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        steps += engine.physicsStepsLastFrame();
    }
    EXPECT_NEAR(steps, 50, 1) << "same number of steps per real second in slow motion";
    Time::Current().timeScale = 0;
    // A step of zero length would fit into a frame endlessly often, so the engine has to run none.
    Time::Current().fixedDeltaTime = 0;
    engine.Step(10);
    EXPECT_EQ(engine.physicsStepsLastFrame(), 0);
}

}  // namespace
