// One engine frame with N active objects, each holding a component that works every frame, a routine
// that waits in game time, a tween that loops back and forth, and a trigger collider moved every
// physics step. The goal is at most 1 µs per object per frame.
//
// The trigger pass is our own sort and sweep (engine/physics/Physics2D). The two physics cases at the
// end are why: the same 300 moving circle triggers in our pass and in Box2D 2.4 as dynamic sensors
// moved by SetTransform (allowSleep off, or sleeping bodies miss overlaps).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Engine.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

Routine Blink(int* counter) {
    for (;;) {
        ++*counter;
        co_await WaitForSeconds(0.25);
    }
}

// Swims in a circle: the collider moves every physics step.
class Swimmer : public Component {
public:
    float phase = 0;
    float radius = 3;
    int blinks = 0;
    int contacts = 0;
    void Start() override { StartCoroutine(Blink(&blinks)); }
    void FixedUpdate() override {
        phase += 0.02f;
        transform().SetPosition({std::cos(phase) * radius, std::sin(phase) * radius, 0});
    }
    void Update() override { transform().SetLocalRotation(phase * 10); }
    void OnTriggerEnter2D(Collider2D*) override { ++contacts; }
};

// The fish swim in rings out to maxRadius; the frame benchmark keeps 40 units.
void BuildWorld(Engine& engine, int count, float maxRadius = 40.0f) {
    Random::InitState(1);
    for (int i = 0; i < count; ++i) {
        GameObject* body = engine.scene().CreateObject("fish");
        auto* s = body->AddComponent<Swimmer>();
        s->phase = Random::Range(0.0f, 6.28f);
        s->radius = Random::Range(1.0f, maxRadius);
        body->AddComponent<CircleCollider2D>()->radius = 0.4f;
        GameObject* fin = engine.scene().CreateObject("fin");
        fin->SetParent(body, false);
        DOScale(fin->transform(), 1.3f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    BuildWorld(engine, count);
    engine.Step(10);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Tearing down a world of N such objects (their routines, tweens and colliders, some touching): the
// cost must grow linearly with N, so the per_object counter stays flat from 300 to 10,000. The sea
// grows with the crowd, so each fish has as many neighbours at every size (in a sea of one size the
// touching pairs, each of which must be told it ended, would grow as the square of N).
void BM_WorldTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        BuildWorld(*engine, count, 40.0f * std::sqrt(static_cast<float>(count) / 1000.0f));
        engine->Step(3);
        state.ResumeTiming();
        engine.reset();
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldTeardown)->Arg(300)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

constexpr int kSensors = 300;

Vec2 SensorPath(int i, int step) {
    const float a = static_cast<float>(i) * 0.37f + static_cast<float>(step) * 0.02f;
    const float r = 2.0f + static_cast<float>(i % 30);
    return {std::cos(a) * r, std::sin(a) * r};
}

void BM_OwnTriggerStep(benchmark::State& state) {
    Engine engine;
    std::vector<GameObject*> bodies;
    for (int i = 0; i < kSensors; ++i) {
        GameObject* g = engine.scene().CreateObject("s");
        g->AddComponent<CircleCollider2D>()->radius = 0.5f;
        bodies.push_back(g);
    }
    int step = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSensors; ++i) {
            const Vec2 p = SensorPath(i, step);
            bodies[static_cast<size_t>(i)]->transform().SetPosition({p.x, p.y, 0});
        }
        engine.physics().Step();
        engine.physics().DispatchEvents();
        ++step;
    }
}
BENCHMARK(BM_OwnTriggerStep)->Unit(benchmark::kMicrosecond);

class CountingListener : public b2ContactListener {
public:
    int begins = 0, ends = 0;
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
};

void BM_Box2DSensorStep(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    CountingListener listener;
    world.SetContactListener(&listener);
    std::vector<b2Body*> bodies;
    for (int i = 0; i < kSensors; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
        bodies.push_back(body);
    }
    int step = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSensors; ++i) {
            const Vec2 p = SensorPath(i, step);
            bodies[static_cast<size_t>(i)]->SetTransform(b2Vec2(p.x, p.y), 0);
        }
        world.Step(0.02f, 1, 1);
        ++step;
    }
    benchmark::DoNotOptimize(listener.begins);
}
BENCHMARK(BM_Box2DSensorStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
