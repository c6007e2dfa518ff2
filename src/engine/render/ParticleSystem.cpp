/*
 * Simulates and draws the particles of an emitter. Update settles a pending auto-play, then hands
 * the frame's time to Simulate, which ages and moves the live particles before it adds new ones by
 * rate and by burst. Both ways go through Emit to EmitOne, which draws start values from the
 * system's own random state. Ageing goes on when playing_ is off, so the last particles can die
 * out after Stop. Draw merges them into one mesh.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Steps a shared counter and scrambles its bits, so that systems made one after another get unlike
// sequences. The final `| 1` keeps the seed from being zero, a state the xorshift in Next01 could
// never leave.
uint64_t NextSeed() {
    // Systems made in the same order get the same seeds, so headless runs repeat exactly.
    static uint64_t counter = 0x9E3779B97F4A7C15ull;
    counter += 0x9E3779B97F4A7C15ull;
    uint64_t z = counter;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) | 1;
}
Vec2 Rotate(Vec2 v, float deg) {
    const float r = deg * Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

ParticleSystem::ParticleSystem() : particleMesh(SoftCircle()), rng_(NextSeed()) {}

// Vertex 0 is the centre, the next `segments` are the inner ring and the rest the outer one. Each
// segment adds one triangle at the centre and two between the rings, so 12 segments give 25
// vertices and 36 triangles.
Mesh ParticleSystem::SoftCircle(int segments) {
    segments = std::max(3, segments);
    Mesh m;
    // A centre and two rings: the inner ring keeps most of the body, the outer one fades to clear.
    const float radii[2] = {0.3f, 0.5f};
    const float alphas[2] = {0.7f, 0.0f};
    m.vertices.push_back({{0, 0}, Color::White(), {}});
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
            m.vertices.push_back({{std::cos(a) * radii[ring], std::sin(a) * radii[ring]},
                                  Color::White().WithAlpha(alphas[ring]),
                                  {}});
        }
    const auto seg = static_cast<uint32_t>(segments);
    for (uint32_t i = 0; i < seg; ++i) {
        const uint32_t j = (i + 1) % seg;
        m.indices.insert(m.indices.end(), {0, 1 + i, 1 + j});
        const uint32_t a = 1 + i, b = 1 + j, c = 1 + seg + i, d = 1 + seg + j;
        m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
    return m;
}

float ParticleSystem::Next01() {
    // xorshift64*: small, fast and good enough for looks.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const uint64_t v = rng_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(v >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Decided at the first update, so a system built in code can still be configured (or told
    // not to play) right after it is added.
    autoPlayPending_ = true;
}

void ParticleSystem::Update() {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (playOnAwake) {
            // A pooled effect that comes back starts afresh.
            Clear();
            // Play returns early while playing_ is set, so it must be off for the cycle to
            // restart.
            playing_ = false;
            Play();
        }
    }
    Simulate(useUnscaledTime ? Time::Current().unscaledDeltaTime : Time::Current().deltaTime);
}

void ParticleSystem::Play() {
    autoPlayPending_ = false;
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    autoPlayPending_ = false;
    playing_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Affine2 xf = transform().localToWorld();
    for (int i = 0; i < count; ++i) EmitOne(xf);
}

void ParticleSystem::EmitOne(const Affine2& xf) {
    // A full system drops the new particle; it is not queued for later.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const Vec2 up = Rotate({0, 1}, shapeRotation);
    Vec2 pos, dir;
    switch (shape) {
        case ParticleShape::Circle: {
            const float a = 2 * PI * Next01();
            dir = {std::cos(a), std::sin(a)};
            // The square root spreads the points evenly over the area: a quarter of the disc lies
            // within half the radius, and a draw of 0.25 gives just that half.
            pos = dir * (radius * std::sqrt(Next01()));
            break;
        }
        case ParticleShape::Box: {
            pos = Rotate({(Next01() - 0.5f) * boxSize.x, (Next01() - 0.5f) * boxSize.y}, shapeRotation);
            dir = up;
            break;
        }
        case ParticleShape::Cone: {
            // Particles leave the base at a point matching their angle, so the cone widens evenly.
            const float u = Next01() * 2 - 1;
            // With no shapeRotation, u = 0.5, a coneAngle of 25 and a radius of 0.5 give a start
            // 0.25 to the right of the centre and a lean of 12.5 degrees to the right.
            dir = Rotate(up, -u * coneAngle);
            pos = Vec2{up.y, -up.x} * (u * radius);
            break;
        }
    }
    Particle p;
    // The floor keeps age / lifetime from dividing by zero in Draw and GetWorldBounds.
    p.lifetime = std::max(1e-3f, Pick(startLifetime));
    const float speed = Pick(startSpeed);
    p.startSize = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    p.startColor = Color::Lerp(startColor.min, startColor.max, Next01());
    if (simulationSpace == SimulationSpace::World) {
        p.position = xf.Apply(pos);
        // Normalising keeps the emitter's scale out of the speed. In local space the scale acts
        // later, when Draw applies the transform.
        p.velocity = xf.ApplyVector(dir).Normalized() * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

// The range is half-open, so a burst on the border of two frames fires once. Simulate sets
// includeEnd for the end of a system that does not loop, which lets a burst at exactly the cycle's
// end fire too.
void ParticleSystem::FireBursts(float from, float to, bool includeEnd) {
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && (b.time < to || (includeEnd && b.time <= to))) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(0.0f, dt);
    // Age and move the live ones first, so the ones born this frame start at their spawn point.
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    if (!playing_) return;

    const float cycle = std::max(1e-3f, duration);
    // Fractions of a particle carry over between frames: at a rate of 10 and steps of 0.016 s the
    // debt grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += std::max(0.0f, rateOverTime) * dt;
    const int byRate = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(byRate);
    Emit(byRate);

    float from = time_, to = time_ + dt;
    // Runs once for each cycle end the step crosses. With a cycle of 5, time_ at 4.9 and a dt of
    // 0.3, a looping system fires [4.9, 5) here and [0, 0.2) after the loop.
    while (to >= cycle) {
        FireBursts(from, cycle, !loop);
        if (!loop) {
            time_ = cycle;
            playing_ = false;
            return;
        }
        to -= cycle;
        from = 0;
    }
    FireBursts(from, to, false);
    time_ = to;
}

void ParticleSystem::Draw(DrawList& list) {
    if (particles_.empty() || particleMesh.empty()) return;
    scratch_.Clear();
    scratch_.vertices.reserve(particles_.size() * particleMesh.vertices.size());
    scratch_.indices.reserve(particles_.size() * particleMesh.indices.size());
    const bool local = simulationSpace == SimulationSpace::Local;
    const Affine2 owner = local ? transform().localToWorld() : Affine2{};
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const float size = p.startSize * sizeOverLifetime.Evaluate(t);
        const Color c = Mul(p.startColor, colorOverLifetime.Evaluate(t));
        if (c.a <= 0 || size == 0) continue;
        Affine2 xf = Affine2::TRS(p.position, p.rotation, {size, size});
        if (local) xf = owner * xf;
        // The particle mesh counts its indices from 0, so each copy's are shifted past the
        // vertices already gathered.
        const auto base = static_cast<uint32_t>(scratch_.vertices.size());
        const Color32 tint = c;
        for (const Vertex& v : particleMesh.vertices)
            scratch_.vertices.push_back({xf.Apply(v.pos), v.color * tint, v.uv});
        for (uint32_t i : particleMesh.indices) scratch_.indices.push_back(base + i);
    }
    // The vertices are in world space by now, hence the identity transform.
    list.Add(sortingLayer(), sortingOrder, scratch_, Affine2{}, color);
}

bool ParticleSystem::GetWorldBounds(Rect& out) const {
    if (particles_.empty()) {
        out = {transform().position().xy(), {}};
        return true;
    }
    const Rect mb = particleMesh.Bounds();
    const float extent = std::max(
        {std::fabs(mb.Min().x), std::fabs(mb.Min().y), std::fabs(mb.Max().x), std::fabs(mb.Max().y)});
    Vec2 lo = particles_[0].position, hi = lo;
    float reach = 0;
    for (const Particle& p : particles_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
        reach =
            std::max(reach, std::fabs(p.startSize * sizeOverLifetime.Evaluate(p.age / p.lifetime)) * extent);
    }
    // A rotated mesh reaches at most its extent times the square root of two from its centre.
    reach *= 1.4143f;
    // The rectangle is given as centre and size: particles at x = 0 and 4 with a reach of 0.5 give
    // centre 2 and width 5.
    out = {(lo + hi) * 0.5f, hi - lo + Vec2{2 * reach, 2 * reach}};
    if (simulationSpace == SimulationSpace::Local) out = TransformRect(out, transform().localToWorld());
    return true;
}

}  // namespace engine
