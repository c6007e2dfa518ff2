#pragma once
// A particle system (bubbles, eat bursts, glows, confetti, trails). Particles are emitted at a rate
// over time and in bursts at set times of each cycle of `duration` seconds; each lives for its
// lifetime, moves with its start speed under gravity, and is drawn as `particleMesh` (a soft disc
// unless set) scaled by its size and tinted by its colour, both shaped over its life.
//
// Stop() only stops emitting: particles already alive live out their lives (fading if the colour
// over life says so). Clear() removes them at once. A system that does not loop stops emitting
// after one cycle. Particles simulate in the world (they stay behind a moving emitter) or in the
// emitter's local space (they move with it).
#include <cstdint>
#include <vector>

#include "engine/render/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleShape { Circle, Box, Cone };
enum class SimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

/// A value drawn uniformly between two constants (equal for a constant).
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally as `= 0.3f`
    FloatRange(float a, float b) : min(a), max(b) {}
};

/// A colour drawn between two colours (equal for a constant).
struct ColorRange {
    Color min = Color::White(), max = Color::White();
    ColorRange() = default;
    ColorRange(Color c) : min(c), max(c) {}  // NOLINT: as above
    ColorRange(Color a, Color b) : min(a), max(b) {}
};

struct ParticleBurst {
    /// Seconds into each cycle.
    float time = 0;
    int count = 10;
};

struct Particle {
    Vec2 position;  // in the simulation space
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float rotation = 0;  // degrees
    float angularVelocity = 0;
    Color startColor;
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    // --- main ---
    /// Length of one emission cycle in seconds.
    float duration = 5;
    bool loop = true;
    /// Starts playing (afresh) at the first update after it is enabled, unless Play or Stop was
    /// called in between.
    bool playOnAwake = true;
    FloatRange startLifetime{1};
    FloatRange startSpeed{1};
    /// Diameter in world units.
    FloatRange startSize{0.2f};
    FloatRange startRotation{0};
    FloatRange angularVelocity{0};
    ColorRange startColor;
    /// World units per second squared, in the simulation space.
    Vec2 gravity{};
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    /// Advance with real time, ignoring the time scale.
    bool useUnscaledTime = false;

    // --- emission ---
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;

    // --- shape (in the emitter's local space; emission direction is local up turned by shapeRotation) ---
    ParticleShape shape = ParticleShape::Circle;
    /// Circle: spawn radius (direction points outwards). Cone: radius of the base.
    float radius = 0.5f;
    /// Box: spawn area, emitting along the direction.
    Vec2 boxSize{1, 1};
    /// Cone: half the opening angle in degrees.
    float coneAngle = 25;
    float shapeRotation = 0;

    // --- over life (0 at birth, 1 at death) ---
    /// Multiplies the start size; empty is 1.
    Curve sizeOverLifetime;
    /// Multiplies the start colour; empty is white.
    Gradient colorOverLifetime;

    /// The shape of one particle, a unit-sized mesh centred on the origin.
    Mesh particleMesh;
    /// A disc of diameter 1, opaque white in the middle, fading to clear at the rim.
    static Mesh SoftCircle(int segments = 12);

    /// Starts (or restarts after Stop) emission from the start of a cycle. Does nothing while playing.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every live particle.
    void Clear();
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    /// Advances the system by `dt` seconds (Update does this every frame).
    void Simulate(float dt);

    /// Emitting.
    bool isPlaying() const { return playing_; }
    /// Emitting or with particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    /// Seeds this system's own random source (each system has one so effects never disturb the
    /// game's random draws).
    void SetSeed(uint64_t seed) { rng_ = seed ? seed : 1; }

    void OnEnable() override;
    void Update() override;
    void Draw(DrawList& list) override;
    bool GetWorldBounds(Rect& out) const override;

private:
    float Next01();
    float Pick(const FloatRange& r) { return r.min + (r.max - r.min) * Next01(); }
    void EmitOne(const Affine2& localToWorld);
    void FireBursts(float from, float to, bool includeEnd);

    std::vector<Particle> particles_;
    Mesh scratch_;
    bool playing_ = false;
    bool autoPlayPending_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    uint64_t rng_;
};

}  // namespace engine
