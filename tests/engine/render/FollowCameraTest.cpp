/*
 * Checks how FollowCamera::Confine clamps a wanted camera centre so that the view stays within a
 * box, and what it does when the view is too wide to fit.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "engine/render/FollowCamera.h"

using namespace engine;

namespace {

struct ConfineCase {
    Vec2 wanted;
    Vec2 expected;
};

class FollowCameraConfine : public ::testing::TestWithParam<ConfineCase> {};

// A 24x14 zone centred at the origin and a view of half extents 2.8 x 5.
TEST_P(FollowCameraConfine, KeepsTheViewInsideTheBox) {
    // The centre may go as far as the box's half size less the view's: 12 - 2.8 = 9.2 across and 7
    // - 5 = 2 up or down.
    const Rect box{{0, 0}, {24, 14}};
    const Vec2 got = FollowCamera::Confine(GetParam().wanted, {2.8f, 5}, box);
    EXPECT_NEAR(got.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(got.y, GetParam().expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowCameraConfine,
                         ::testing::Values(ConfineCase{{0, 0}, {0, 0}},          // inside: unchanged
                                           ConfineCase{{20, 0}, {9.2f, 0}},      // right edge
                                           ConfineCase{{-20, -9}, {-9.2f, -2}},  // corner
                                           ConfineCase{{3, 1.5f}, {3, 1.5f}}),
                         [](const auto& info) {
                             return CaseName::Of("wanted", info.param.wanted.x, info.param.wanted.y);
                         });

TEST(FollowCameraConfineTest, AViewWiderThanTheBoxCentresOnIt) {
    // The view is 16 wide and the box 10, so no x could fit; the wanted 5 gives way to the box's
    // centre, 1.
    const Vec2 got = FollowCamera::Confine({5, 0}, {8, 5}, Rect{{1, 0}, {10, 20}});
    EXPECT_NEAR(got.x, 1.0f, 1e-4f);
}

}  // namespace
