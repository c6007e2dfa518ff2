/*
 * Runs tweens on sprite renderers through whole engine steps and reads the colour back between
 * them. engine.Step is what moves a tween, so a check belongs after a step. Halfway through a
 * tween of duration 1 the values sit midway, within a tolerance; past its end they must equal the
 * target.
 */
#include "engine/render/SpriteTweens.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

class SpriteTweensTest : public RenderScene {};

TEST_F(SpriteTweensTest, FadeMovesOnlyTheAlphaAndColourMovesTheWholeTint) {
    SpriteRenderer* a = AddSquare("a", {0, 0}, 1, kRed);
    SpriteRenderer* b = AddSquare("b", {0, 0}, 1, kRed);
    a->color = Color{0.2f, 0.4f, 0.6f, 1};
    b->color = kRed;
    DOFade(*a, 0, 1).SetEase(Ease::Linear);
    DOColor(*b, Color{0, 1, 0, 0.5f}, 1).SetEase(Ease::Linear);
    engine.Step(30);
    EXPECT_NEAR(a->color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(a->color.r, 0.2f);
    EXPECT_NEAR(b->color.g, 0.5f, 0.02f);
    EXPECT_NEAR(b->color.a, 0.75f, 0.02f);
    // This makes 61 steps, past the end of the tween, so exact targets are expected.
    engine.Step(31);
    EXPECT_FLOAT_EQ(a->color.a, 0.0f);
    EXPECT_EQ(b->color, (Color{0, 1, 0, 0.5f}));
}

TEST_F(SpriteTweensTest, ATweenOnADestroyedSpriteDiesQuietly) {
    SpriteRenderer* s = AddSquare("s", {0, 0}, 1, kRed);
    TweenRef t = DOFade(*s, 0, 1);
    engine.Step(5);
    Destroy(s->gameObject());
    engine.Step(5);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(SpriteTweensTest, KillStopsTheFadeWhereItIs) {
    SpriteRenderer* s = AddSquare("s", {0, 0}, 1, kRed);
    DOFade(*s, 0, 1);
    engine.Step(10);
    EXPECT_EQ(DOKill(*s), 1);
    const float a = s->color.a;
    engine.Step(10);
    EXPECT_FLOAT_EQ(s->color.a, a);
}

}  // namespace
