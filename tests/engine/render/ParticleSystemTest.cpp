/*
 * Drives ParticleSystem by hand with small fixed steps and checks how many particles live, where
 * they are and what they draw. AddSystem supplies a system that emits nothing until a test sets a
 * rate or a burst or calls Emit; Run advances it through Simulate, and Draw fills a fresh list for
 * inspection. Spawn shapes are checked by a parameterised test over many particles. The last test
 * leaves the driving to the engine's own step instead.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

class ParticleSystemTest : public RenderScene {
protected:
    // The fixed seed makes the random spawns repeatable. A life of 10 s outlasts the runs of tests
    // that don't shorten it, so their particle count equals the number emitted.
    ParticleSystem* AddSystem() {
        auto* ps = engine.scene().CreateObject("fx")->AddComponent<ParticleSystem>();
        ps->SetSeed(7);
        ps->startLifetime = 10;
        ps->rateOverTime = 0;
        return ps;
    }
    // Calls Simulate in whole steps, so 0.15 s is nine steps of 1/60. The 1e-4 taken off the end
    // absorbs the rounding error that builds up in t; without it a run could take one step too
    // many.
    void Run(ParticleSystem* ps, float seconds, float step = 1.0f / 60.0f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) ps->Simulate(step);
    }
    /// The most opaque vertex this system draws, 0 when it draws nothing.
    float DrawnAlpha(ParticleSystem* ps) {
        DrawList l;
        ps->Draw(l);
        float a = 0;
        for (const Vertex& v : l.vertices()) a = std::max(a, v.color.ToColor().a);
        return a;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndItsBurstsOncePerCycle) {
    ParticleSystem* ps = AddSystem();
    // With cycles of 1 s, a run of 2.5 s should hold 50 + 15 + 6 = 71 particles; the tolerance of
    // 1 allows for rounding in the rate.
    ps->rateOverTime = 20;
    ps->duration = 1;
    ps->bursts = {{0, 5}, {0.5f, 3}};
    ps->Play();
    Run(ps, 2.5f);
    // 50 by rate over 2.5 s, bursts at 0 and 0.5 in each of three cycles started, less the last 0.5 burst
    // (2.5 s is exactly where it would fire, not yet past it).
    EXPECT_NEAR(ps->particleCount(), 50 + 3 * 5 + 2 * 3, 1);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, AOneShotStopsEmittingAfterOneCycleAndDiesWithItsLastParticle) {
    ParticleSystem* ps = AddSystem();
    ps->loop = false;
    ps->duration = 0.5f;
    ps->startLifetime = 1;
    ps->bursts = {{0, 12}};
    ps->Play();
    // At 0.6 s the 0.5 s cycle is over but the particles, born at 0 with a life of 1 s, are still
    // there. The next run takes them to 1.1 s, past their end.
    Run(ps, 0.6f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    Run(ps, 0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionWhileLiveParticlesFadeOut) {
    ParticleSystem* ps = AddSystem();
    ps->rateOverTime = 30;
    ps->startLifetime = 1;
    ps->colorOverLifetime = Gradient::Between(Color::White(), Color::White().WithAlpha(0));
    ps->Play();
    Run(ps, 1.0f);
    const int live = ps->particleCount();
    // Thirty a second for one second gives about 30 live particles; the check makes sure there is
    // something to fade.
    ASSERT_GT(live, 20);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());

    float alpha = DrawnAlpha(ps);
    // The youngest particle is the most opaque one, so the largest alpha follows it down by about
    // 0.15 each round. Five rounds make 0.75 s, short of its 1 s life; with more rounds the alpha
    // would reach 0 and could no longer fall. The 0.3 s run after the loop then outlasts it.
    for (int i = 0; i < 5; ++i) {
        Run(ps, 0.15f);
        EXPECT_LE(ps->particleCount(), live) << "no new particles after Stop";
        const float now = DrawnAlpha(ps);
        EXPECT_LT(now, alpha) << "the live ones keep fading";
        alpha = now;
    }
    Run(ps, 0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Run(ps, 0.5f);
    EXPECT_GT(ps->particleCount(), 10) << "plays again after a stop";
    // Unlike the plain Stop above, this drops the live particles at once, with no further
    // Simulate.
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
    ParticleSystem* ps = AddSystem();
    ps->maxParticles = 25;
    // Emit needs no Play before it and obeys the same cap: 75 of the hundred are not kept.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife) {
    ParticleSystem* ps = AddSystem();
    ps->startLifetime = 2;
    ps->startSize = 1;
    // No speed and no radius keep the particle at the origin, so a vertex's position shows its
    // size alone.
    ps->startSpeed = 0;
    ps->radius = 0;
    ps->sizeOverLifetime = Curve::Between(1, 3);
    ps->colorOverLifetime = Gradient::Between(kRed, kGreen);
    Mesh dot;
    dot.vertices = {
        {{0.5f, 0}, Color::White(), {}}, {{0, 0.5f}, Color::White(), {}}, {{0, 0}, Color::White(), {}}};
    dot.indices = {0, 1, 2};
    ps->particleMesh = dot;
    ps->Emit(1);
    Run(ps, 1.0f);  // half its life
    DrawList l;
    ps->Draw(l);
    ASSERT_EQ(l.vertices().size(), 3u);
    // The vertex lies 0.5 from the centre and the curve from 1 to 3 gives 2 at half life, so it is
    // drawn at 0.5 * 2 = 1.
    EXPECT_NEAR(l.vertices()[0].pos.x, 1.0f, 1e-3f) << "size 2 at half life";
    EXPECT_NEAR(l.vertices()[0].color.ToColor().r, 0.5f, 1.0f / 255);
    EXPECT_NEAR(l.vertices()[0].color.ToColor().g, 0.5f, 1.0f / 255);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterLocalOnesMoveWithIt) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSystem* ps = AddSystem();
        ps->simulationSpace = space;
        ps->startSpeed = 0;
        ps->radius = 0;
        ps->Emit(1);
        // The emitter moves only after the particle is born, and nothing is simulated in between,
        // so the difference comes purely from the simulation space.
        ps->transform().SetPosition({3, 0, 0});
        DrawList l;
        ps->Draw(l);
        // Bounds needs just the vertices, so the temporary mesh has no indices.
        const Rect drawn = Mesh{{l.vertices().begin(), l.vertices().end()}, {}}.Bounds();
        EXPECT_NEAR(drawn.center.x, space == SimulationSpace::World ? 0.0f : 3.0f, 1e-3f);
        Rect bounds;
        ASSERT_TRUE(ps->GetWorldBounds(bounds));
        // Both rectangles are axis-aligned, so holding two opposite corners means holding the
        // whole drawing.
        EXPECT_TRUE(bounds.Contains(drawn.Min()) && bounds.Contains(drawn.Max()))
            << "culling bounds cover the drawing";
    }
}

// One spawn shape to test: setup configures the system before it emits, and fits judges a single
// particle. The first three letters of name become the test's name, so they must be plain letters
// and differ between cases, as in cir, box and con.
struct ShapeCase {
    const char* name;
    std::function<void(ParticleSystem&)> setup;
    std::function<bool(const Particle&)> fits;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the fixture's.
class ParticleShapes : public ParticleSystemTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleShapes, SpawnAndHeadWhereTheShapeSays) {
    ParticleSystem* ps = AddSystem();
    // At unit speed the velocity is also the direction, so the cases can compare its components
    // and dot products directly.
    ps->startSpeed = 1;
    GetParam().setup(*ps);
    ps->Emit(200);
    for (const Particle& p : ps->particles())
        ASSERT_TRUE(GetParam().fits(p)) << p.position.x << "," << p.position.y;
}

INSTANTIATE_TEST_SUITE_P(
    ParticleSystem, ParticleShapes,
    ::testing::Values(ShapeCase{"circle",
                                [](ParticleSystem& ps) {
                                    ps.shape = ParticleShape::Circle;
                                    // Next to the centre a direction outwards means nothing, so
                                    // particles closer than 1e-3 pass without the check of
                                    // heading. Elsewhere a dot product above 0.999 allows about
                                    // 2.5 degrees.
                                    ps.radius = 2;
                                },
                                [](const Particle& p) {
                                    // inside the circle, moving straight outwards
                                    return p.position.Length() <= 2.0001f &&
                                           (p.position.Length() < 1e-3f ||
                                            Vec2::Dot(p.position.Normalized(), p.velocity) > 0.999f);
                                }},
                      ShapeCase{"box",
                                [](ParticleSystem& ps) {
                                    ps.shape = ParticleShape::Box;
                                    ps.boxSize = {4, 1};
                                },
                                [](const Particle& p) {
                                    // The box reaches half its size to either side, 2 and 0.5, and
                                    // its particles all head straight up.
                                    return std::fabs(p.position.x) <= 2 && std::fabs(p.position.y) <= 0.5f &&
                                           std::fabs(p.velocity.x) < 1e-5f && p.velocity.y > 0.999f;
                                }},
                      ShapeCase{"cone turned to the right",
                                [](ParticleSystem& ps) {
                                    ps.shape = ParticleShape::Cone;
                                    ps.coneAngle = 30;
                                    ps.radius = 0.5f;
                                    // Turns the cone from up to right: the spawn line of radius
                                    // 0.5 now lies along y, and headings spread up to 30 degrees
                                    // to either side of +x.
                                    ps.shapeRotation = -90;
                                },
                                [](const Particle& p) {
                                    const float angle = std::atan2(p.velocity.y, p.velocity.x) * Rad2Deg;
                                    return std::fabs(angle) <= 30.01f && std::fabs(p.position.x) < 1e-4f &&
                                           std::fabs(p.position.y) <= 0.5001f;
                                }}),
    [](const auto& info) { return std::string(info.param.name).substr(0, 3); });

TEST_F(ParticleSystemTest, PlaysByItselfOnItsFirstUpdateUnlessToldOtherwise) {
    ParticleSystem* autoPlay = AddSystem();
    autoPlay->bursts = {{0, 4}};
    ParticleSystem* quiet = AddSystem();
    quiet->playOnAwake = false;
    quiet->bursts = {{0, 4}};
    // The first update starts autoPlay and fires its burst at time 0; playOnAwake has to be
    // cleared before this step to have an effect.
    engine.Step();
    EXPECT_EQ(autoPlay->particleCount(), 4);
    EXPECT_EQ(quiet->particleCount(), 0);
    EXPECT_FALSE(quiet->isPlaying());
}

}  // namespace
