/*
 * Checks the easing curves as plain functions of progress, then runs tweens inside a real engine.
 * The engine tests share one pattern: start a tween on the fixture's object, advance simulated
 * time with Seconds, then read the transform, the tween handle or a counter bumped by a callback.
 * Expected positions follow from the time stepped so far, so a changed duration, delay or ease
 * means working out the later numbers again. Several tests step well past the end on purpose, to
 * catch a tween that goes on or completes twice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float mid;  // value at t = 0.5
};

class EaseEnds : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseEnds, StartsAtZeroEndsAtOneAndPassesTheMiddle) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-5f);
    // The middle has a looser tolerance than the ends because expected values such as -0.0877 are
    // rounded to four decimals.
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseEnds,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::OutQuad, 0.75f},
                                           EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           // in-back dips below zero before it rises: at the middle
                                           // 0.125 * (2.70158 * 0.5 - 1.70158) = -0.0877
                                           EaseCase{Ease::InBack, -0.0877f}),
                         [](const auto& info) {
                             // GoogleTest needs a distinct name for each case of a suite. A new
                             // curve needs its own branch here, because two cases falling through
                             // to "Other" would clash.
                             switch (info.param.ease) {
                                 case Ease::Linear:
                                     return "Linear";
                                 case Ease::OutQuad:
                                     return "OutQuad";
                                 case Ease::InQuad:
                                     return "InQuad";
                                 case Ease::InOutQuad:
                                     return "InOutQuad";
                                 case Ease::InBack:
                                     return "InBack";
                                 default:
                                     return "Other";
                             }
                         });

TEST(EaseTest, InBackUndershootsBeforeRising) {
    float lowest = 1;
    // Sampling 101 points takes in both ends. The search starts at 1, the curve's end value, so a
    // dip has to come from the samples. The middle alone, at about -0.088, already lies below the
    // -0.05 limit.
    for (int i = 0; i <= 100; ++i) lowest = std::min(lowest, Evaluate(Ease::InBack, i / 100.0f));
    EXPECT_LT(lowest, -0.05f);
}

TEST(EaseTest, FlashBlinksTheGivenNumberOfTimes) {
    // A flash goes out and back `count` times: count the returns to the start value.
    for (int count : {1, 3, 5}) {
        int peaks = 0;
        float prev = 0, prevSlope = 0;
        for (int i = 1; i <= 1000; ++i) {
            const float v = Evaluate(Ease::Flash, i / 1000.0f, static_cast<float>(count));
            const float slope = v - prev;
            // A peak is a rise followed by a level or falling step. prevSlope starts at 0, so the
            // first sample cannot count, and neither can a last rise that ends at t = 1 with
            // nothing after it.
            if (prevSlope > 0 && slope <= 0) ++peaks;
            prev = v;
            prevSlope = slope;
        }
        EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f, static_cast<float>(count)), 1.0f, 1e-4f);
        // Integer division makes the lower bounds 0, 1 and 2 peaks for counts of 1, 3 and 5.
        EXPECT_GE(peaks, count / 2) << "count " << count;
    }
}

// GoogleTest builds a new fixture for each test, so each one starts with its own engine and a new
// object. Tests rely on that object starting at the origin with scale 1.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { obj = engine.scene().CreateObject("t"); }
    // Converts seconds to frames at 60 per second, so 0.25 becomes 15 steps. Rounding rather than
    // truncating keeps a product just under a whole number from losing a frame.
    void Seconds(float s) { engine.Step(static_cast<int>(std::lround(s * 60))); }
    Engine engine;
    GameObject* obj = nullptr;
};

TEST_F(TweenTest, MoveReachesItsTargetAndCompletesOnce) {
    int completions = 0;
    // Linear easing makes progress proportional to time, so 0.25 s of 0.5 s puts x at 2 of 4.
    DOMove(obj->transform(), {4, 2, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Seconds(0.25f);
    EXPECT_NEAR(obj->transform().position().x, 2.0f, 0.1f);
    // The total is now 0.75 s, a quarter second past the end, which would expose an overshoot or a
    // second completion.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(obj->transform().position().y, 2.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, YoyoLoopsEndWhereTheyBegan) {
    obj->transform().SetPosition({1, 0, 0});
    // Four legs of 0.5 s run 1 to 5, back, out and back again. An even number of legs ends at the
    // start value, 1, after 2 s.
    auto t = DOMoveX(obj->transform(), 5, 0.5f).SetLoops(4, LoopType::Yoyo);
    Seconds(1.0f);
    EXPECT_TRUE(t.IsActive()) << "two of four loops done";
    Seconds(1.1f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(obj->transform().position().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, RestartLoopsJumpBackAndEndAtTheTarget) {
    // Three loops of 0.5 s last 1.5 s. Each begins again from 0, and the last one leaves x at 3
    // instead of jumping back.
    auto t = DOMoveX(obj->transform(), 3, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    Seconds(0.75f);  // half way through the second loop
    EXPECT_NEAR(obj->transform().position().x, 1.5f, 0.1f);
    Seconds(1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(obj->transform().position().x, 3.0f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    // A loop count of -1 means no end: the 10 s below cover 50 legs of 0.2 s and the tween is
    // still active.
    auto t = DOScale(obj->transform(), 2.0f, 0.2f).SetLoops(-1, LoopType::Yoyo);
    Seconds(10);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndCallsBackOnce) {
    int completions = 0;
    auto t = DOMoveY(obj->transform(), 8, 2).OnComplete([&] { ++completions; });
    Seconds(0.1f);
    // Passing true finishes the tween early, only 0.1 s into its 2 s: the end value is written and
    // the completion callback runs.
    t.Kill(true);
    EXPECT_FLOAT_EQ(obj->transform().position().y, 8.0f);
    EXPECT_EQ(completions, 1);
    // Killing a finished tween again must do nothing. The 3 s that follow pass the original end
    // time, so a late completion would show up too.
    t.Kill(true);
    Seconds(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithoutCompletionStopsWhereItIs) {
    int completions = 0;
    auto t = DOMoveY(obj->transform(), 8, 2).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Seconds(1);
    t.Kill();
    // Read after the kill, so the later comparison shows that nothing moved the object during the
    // next 2 s. Half of the 2 s tween was done, hence y near 4.
    const float y = obj->transform().position().y;
    Seconds(2);
    EXPECT_FLOAT_EQ(obj->transform().position().y, y);
    EXPECT_NEAR(y, 4.0f, 0.2f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOnIt) {
    DOMoveX(obj->transform(), 5, 1);
    DOScale(obj->transform(), 3.0f, 1);
    GameObject* other = engine.scene().CreateObject("other");
    DOMoveX(other->transform(), 5, 1);
    Seconds(0.1f);
    // DOKill returns how many tweens it stopped: the move and the scale on this transform, but not
    // the move on the other object, which still reaches 5.
    EXPECT_EQ(DOKill(obj->transform()), 2);
    Seconds(1.5f);
    EXPECT_LT(obj->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(other->transform().position().x, 5.0f);
}

TEST_F(TweenTest, PausedTweenHoldsAndResumes) {
    auto t = DOMoveX(obj->transform(), 2, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    t.Pause();
    const float x = obj->transform().position().x;
    Seconds(1);
    EXPECT_FLOAT_EQ(obj->transform().position().x, x);
    t.Play();
    // Paused time does not count, so half a second of the tween is left and 0.6 s is enough to
    // finish it.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 2.0f);
}

TEST_F(TweenTest, GameTimeTweensFreezeAtTimeScaleZeroRealTimeOnesDoNot) {
    GameObject* other = engine.scene().CreateObject("ui");
    DOMoveX(obj->transform(), 1, 0.5f);
    // SetUpdate(true) puts this tween on real time, so it ignores timeScale.
    DOMoveX(other->transform(), 1, 0.5f).SetUpdate(true);
    // Set before the first step, so the game-time tween makes no progress at all and x can be
    // compared with exactly 0.
    Time::Current().timeScale = 0;
    Seconds(1);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(other->transform().position().x, 1.0f);
}

TEST_F(TweenTest, DelayWaitsAndCapturesTheStartValueWhenItStarts) {
    // The start value is read when the delay ends, not here. From 6, half of the way to 10 is 8; a
    // start captured now would be 0 and give 5.
    DOMoveX(obj->transform(), 10, 1).SetDelay(1).SetEase(Ease::Linear);
    Seconds(0.5f);
    obj->transform().SetPosition({6, 0, 0});  // moved by someone else before the tween starts
    Seconds(1.0f);                            // 0.5 s into the tween
    EXPECT_NEAR(obj->transform().position().x, 8.0f, 0.2f);
}

TEST_F(TweenTest, SequenceRunsAppendedTweensInTurnJoinedTogetherAndCallbacksOnce) {
    int callbacks = 0;
    GameObject* other = engine.scene().CreateObject("other");
    auto seq = DOTween::Sequence();
    // Join starts its tween together with the one appended before it. Both x moves fill 0 to 0.5
    // s, the interval lasts until 1.0 s, the callback fires there, and the y move runs until 1.5
    // s. The checks fall at 0.6, 1.1 and 2.1 s.
    seq.Append(DOMoveX(obj->transform(), 1, 0.5f))
        .Join(DOMoveX(other->transform(), 1, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { ++callbacks; })
        .Append(DOMoveY(obj->transform(), 1, 0.5f));
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(other->transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(obj->transform().position().y, 0.0f);
    EXPECT_EQ(callbacks, 0);
    Seconds(0.5f);
    EXPECT_EQ(callbacks, 1);
    Seconds(1);
    EXPECT_FLOAT_EQ(obj->transform().position().y, 1.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, YoyoSequenceComesBackToItsStart) {
    auto seq = DOTween::Sequence();
    seq.Append(DOScale(obj->transform(), 1.5f, 0.2f)).Append(DOMoveX(obj->transform(), 2, 0.2f));
    // The loop applies to the sequence as a whole: 0.4 s forwards, then 0.4 s backwards with the
    // move undone before the scale. All is over by 0.8 s, inside the 1 s stepped.
    seq.SetLoops(2, LoopType::Yoyo);
    Seconds(1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_NEAR(obj->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(obj->transform().position().x, 0.0f, 1e-4f);
}

TEST_F(TweenTest, EndlessSequenceOfTwoLegsRestartsAtTheFirstLegAndCompletesTheLastEveryLoop) {
    // A patrol: out to x = 4, back to x = 0, again and again.
    int returns = 0;
    auto seq = DOTween::Sequence();
    seq.Append(DOLocalMoveX(obj->transform(), 4, 0.5f).SetEase(Ease::Linear))
        .Append(DOLocalMoveX(obj->transform(), 0, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++returns; }));
    seq.SetLoops(-1, LoopType::Restart);
    Seconds(1.1f);  // 0.1 s into the second loop
    // 0.1 s into a 0.5 s leg is a fifth of the way to 4, so 0.8. The second leg starts from 4, and
    // restoring that value last on a restart would put x there instead.
    EXPECT_NEAR(obj->transform().localPosition().x, 0.8f, 0.15f)
        << "the second leg's reset must not drag the fish back to the far end";
    // Brings the total to 3.1 s, just past the ends of the loops at 1, 2 and 3 s.
    Seconds(2.0f);
    EXPECT_EQ(returns, 3) << "the last leg completes once per loop";
}

TEST_F(TweenTest, TweenOnADestroyedObjectDiesQuietly) {
    auto t = DOMoveX(obj->transform(), 5, 1);
    Seconds(0.2f);
    // The object goes away with 0.8 s of the tween left. The tween has to end without writing to
    // the destroyed transform, while the handle can still be asked about it.
    Destroy(obj);
    Seconds(1);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
