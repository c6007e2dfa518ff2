/*
 * Checks how RenderScale picks the size of the drawn picture, in two parts. Budget caps a screen
 * size and depends on its arguments alone. The step tests feed AddFrame with frame times and a
 * clock of their own: long frames move to a higher step with a smaller picture, calm ones climb
 * back towards step 0, and Backing applies the current step to the budgeted size. Because time is
 * passed in, many seconds of frames run without waiting.
 */
#include "engine/platform/RenderScale.h"

#include <gtest/gtest.h>

#include "CaseName.h"

using namespace engine;

namespace {

// ---- The budget --------------------------------------------------------------------------------

struct BudgetCase {
    const char* what;
    PixelSize screen, points, want;
};

class RenderScaleBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(RenderScaleBudgetTest, KeepsTheShapeWithinTheBudget) {
    const BudgetCase& c = GetParam();
    const PixelSize got = RenderScale::Budget(c.screen, c.points, RenderScale::Settings{});
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
}

// The tighter limit wins and fractions are cut: 555 x 741 points allow 832.5 x 1111.5, so 832 x
// 1111. The big window's 4 million pixels must shrink to a quarter, which halves each side. Zero
// points leave the points limit out rather than giving an empty picture.
INSTANTIATE_TEST_SUITE_P(Screens, RenderScaleBudgetTest,
                         ::testing::Values(
                             // 1.5 pixels a point binds on phones
                             BudgetCase{"phone at 2 pixels a point", {720, 1480}, {360, 740}, {540, 1110}},
                             BudgetCase{
                                 "notched phone at 3 pixels a point", {1170, 2532}, {390, 844}, {585, 1266}},
                             // the million pixels binds on a big screen at one pixel a point
                             BudgetCase{"big window", {2000, 2000}, {2000, 2000}, {1000, 1000}},
                             // a letterboxed desktop window at 2 pixels a point
                             BudgetCase{"letterboxed window", {1110, 1482}, {555, 741}, {832, 1111}},
                             // within both: the screen's own pixels, never more
                             BudgetCase{"small screen", {320, 480}, {320, 480}, {320, 480}},
                             BudgetCase{"no points known", {600, 800}, {0, 0}, {600, 800}}),
                         [](const auto& info) { return CaseName::Words(info.param.what); });

// ---- The steps ---------------------------------------------------------------------------------

class RenderScaleStepTest : public ::testing::Test {
protected:
    // Frames of `ms` each at 30 frames a second for `seconds`, the touch held or not; the clock
    // carries on from the last call.
    void Frames(double ms, double seconds, bool touching = false) {
        for (double end = now + seconds; now < end; now += 1.0 / 30) scale.AddFrame(ms, now, touching);
    }
    RenderScale scale;
    double now = 100;
};

TEST_F(RenderScaleStepTest, FramesOverBudgetDropOneStepASecondDownToTheLast) {
    Frames(20, 0.9);
    EXPECT_EQ(scale.step(), 0) << "under a second over budget";
    // Adds up with the call before to 1.2 seconds over budget, past the one second a drop needs.
    Frames(20, 0.3);
    EXPECT_EQ(scale.step(), 1);
    EXPECT_FLOAT_EQ(scale.factor(), 0.8f);
    Frames(20, 10);
    EXPECT_EQ(scale.step(), RenderScale::kStepCount - 1);
    EXPECT_EQ(scale.changes(), RenderScale::kStepCount - 1) << "no step past the last";
}

TEST_F(RenderScaleStepTest, ScatteredSlowFramesKeepTheStep) {
    // Ten seconds of frames, with 75 of the 300 at 40 ms and no two of those in a row.
    for (int i = 0; i < 300; ++i) {
        scale.AddFrame(i % 4 == 0 ? 40 : 5, now, false);  // a quarter over budget
        now += 1.0 / 30;
    }
    EXPECT_EQ(scale.step(), 0);
    EXPECT_EQ(scale.changes(), 0);
}

TEST_F(RenderScaleStepTest, CalmFramesClimbOneStepAfterTheWait) {
    Frames(20, 2.2);
    ASSERT_EQ(scale.step(), 2);
    Frames(3, 4.5);
    EXPECT_EQ(scale.step(), 2) << "climbed before five calm seconds";
    Frames(3, 1.5);
    EXPECT_EQ(scale.step(), 1) << "one step at a time";
    Frames(3, 6);
    EXPECT_EQ(scale.step(), 0);
}

TEST_F(RenderScaleStepTest, AClimbUndoneDoublesTheWait) {
    Frames(20, 1.2);
    ASSERT_EQ(scale.step(), 1);
    Frames(3, 6);
    ASSERT_EQ(scale.step(), 0);
    Frames(20, 1.2);  // the full backing was too much after all
    ASSERT_EQ(scale.step(), 1);
    // The wait is now ten seconds: 8 calm ones are too few, 8 + 4 = 12 are enough.
    Frames(3, 8);
    EXPECT_EQ(scale.step(), 1) << "climbed again after the first wait";
    Frames(3, 4);
    EXPECT_EQ(scale.step(), 0);
}

TEST_F(RenderScaleStepTest, AHeldTouchPutsTheChangeOffUntilLetGo) {
    Frames(20, 3, true);
    EXPECT_EQ(scale.step(), 0);
    // This is one frame's worth of time, so the step is taken on the first frame after release.
    Frames(20, 1.0 / 30);
    EXPECT_EQ(scale.step(), 1) << "one step once let go, not one for each second held";
}

TEST_F(RenderScaleStepTest, APinnedStepStaysWhateverTheFramesTake) {
    scale.Pin(3);
    Frames(3, 20);
    EXPECT_EQ(scale.step(), 3);
    // The budget gives 540 x 1110 and step 3 halves it.
    EXPECT_EQ(scale.Backing({720, 1480}, {360, 740}), (PixelSize{270, 555}));
    scale.Pin(-1);
    EXPECT_FALSE(scale.pinned());
    // Calm time from the pinned stretch must not count. If it did, one climb would come at once
    // and a second five seconds later, ending at step 1.
    Frames(3, 6);
    EXPECT_EQ(scale.step(), 2) << "adapting again from the pinned step";
}

}  // namespace
