#pragma once
// The building blocks of a synthesiser: wavetable oscillators, noise, filters, envelopes and
// the step that turns a float signal into a clip. Everything here is deterministic (its own noise
// generator, never a shared random source), so every run makes the same sounds.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

constexpr float TAU = 6.28318530717958647692f;

/// 2 to the power x, to about 1e-7 relative: recipes call it per sample, where std::exp2 is a library call.
inline float FastExp2(float x) {
    x = std::clamp(x, -126.0f, 126.0f);
    int whole = static_cast<int>(x);
    if (static_cast<float>(whole) > x) --whole;
    const float f = x - static_cast<float>(whole);
    const float p =
        1.0f + f * (0.6931472f + f * (0.2402265f + f * (0.0555041f + f * (0.0096181f + f * 0.0013333f))));
    return p * std::bit_cast<float>(static_cast<int32_t>((whole + 127) << 23));
}
/// e to the power x (see FastExp2).
inline float FastExp(float x) {
    return FastExp2(x * 1.44269504f);
}
/// base to the power e, for base > 0 (see FastExp2).
inline float Pow(float base, float e) {
    return FastExp2(e * std::log2(base));
}

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz); fractional notes bend between semitones.
inline float MidiToHz(float midi) {
    return 440.0f * FastExp2((midi - 69.0f) / 12.0f);
}

/// One cycle of a waveform, read with linear interpolation. Built from harmonic amplitudes, so it is
/// band-limited by construction: keep (highest harmonic x note frequency) below half the sample rate.
class Wavetable {
public:
    static constexpr int SIZE = 2048;
    /// amplitudes[k] is the level of harmonic k+1 (sine phase).
    explicit Wavetable(std::initializer_list<float> amplitudes);
    Wavetable(const Wavetable&) = delete;
    Wavetable& operator=(const Wavetable&) = delete;
    /// phase in cycles; any value, only its fractional part counts.
    float Sample(float phase) const {
        // floor by hand: without SSE4.1 std::floor is a library call, and this runs per sample
        int whole = static_cast<int>(phase);
        if (static_cast<float>(whole) > phase) --whole;
        float p = (phase - static_cast<float>(whole)) * SIZE;
        int i = static_cast<int>(p);
        if (i >= SIZE) i = SIZE - 1;
        float f = p - static_cast<float>(i);
        return data[i] + (data[i + 1] - data[i]) * f;
    }
    /// A pure sine, shared.
    static const Wavetable& Sine();

private:
    std::vector<float> table;  // SIZE + 1 entries, the last repeats the first
    const float* data;
};

/// Sine of a phase given in cycles, from the shared table.
inline float Sin(float cycles) {
    return Wavetable::Sine().Sample(cycles);
}

/// A phase accumulator in cycles, kept in [0, 1).
struct Phase {
    float value = 0;
    /// Returns the current phase, then advances it by hz / sampleRate (hz in [0, sampleRate)).
    float Next(float hz, float sampleRate) {
        float p = value;
        value += hz / sampleRate;
        if (value >= 1.0f) value -= 1.0f;
        return p;
    }
};

/// White noise in [-1, 1] from a xorshift generator with its own seed.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9E3779B9u) : state(seed ? seed : 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(static_cast<int32_t>(state)) * (1.0f / 2147483648.0f);
    }
    /// Uniform in [0, 1).
    float Unit() { return Next() * 0.5f + 0.5f; }

private:
    uint32_t state;
};

/// A one-pole low-pass (and its complementary high-pass).
struct OnePole {
    float z = 0, a = 0;
    void SetCutoff(float hz, float sampleRate) { a = 1.0f - std::exp(-TAU * hz / sampleRate); }
    float Lowpass(float x) { return z += a * (x - z); }
    float Highpass(float x) { return x - Lowpass(x); }
};

/// A state-variable filter (the trapezoidal, topology-preserving form): stable for any cutoff below
/// Nyquist, so sweeps are safe. Call SetCutoff whenever the cutoff moves.
class StateVariableFilter {
public:
    /// q 0.5 is soft, 0.707 flat, 5+ rings.
    void SetCutoff(float hz, float sampleRate, float q = 0.707f);
    struct Out {
        float low, band, high;
    };
    Out Process(float x) {
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return {v2, v1, x - k * v1 - v2};
    }

private:
    float k = 1.4f, a1 = 1, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
};

/// Attack-decay-sustain-release amplitude at time t for a note held for `hold` seconds.
float Adsr(float t, float hold, float attack, float decay, float sustain, float release);

/// A short linear fade-in then exponential fall with time constant `tau` (plucks, hits, bells).
inline float Pluck(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return FastExp(-(t - attack) / tau);
}

/// An exponential fall with time constant `tau`, one multiply a sample (Pluck without the exp).
struct Decay {
    float value = 1, factor = 1;
    Decay(float tau, float sampleRate, float start = 1.0f)
        : value(start), factor(std::exp(-1.0f / (tau * sampleRate))) {}
    float Next() {
        float v = value;
        value *= factor;
        return v;
    }
};

/// Pluck's envelope, stepped a sample at a time.
struct PluckEnvelope {
    PluckEnvelope(float attack, float tau, float sampleRate)
        : attackSamples(std::max(1, static_cast<int>(attack * sampleRate))), decay(tau, sampleRate) {}
    float Next() {
        if (n < attackSamples) return static_cast<float>(n++) / static_cast<float>(attackSamples);
        return decay.Next();
    }
    int attackSamples, n = 0;
    Decay decay;
};

/// Adsr's envelope, stepped a sample at a time (linear segments).
class AdsrEnvelope {
public:
    AdsrEnvelope(float hold, float attack, float decay, float sustain, float release, float sampleRate)
        : sustain(sustain),
          attackStep(1.0f / std::max(attack * sampleRate, 1.0f)),
          decayStep((1.0f - sustain) / std::max(decay * sampleRate, 1.0f)),
          releaseTime(std::max(release * sampleRate, 1.0f)),
          holdLeft(static_cast<int>(hold * sampleRate)) {}
    float Next() {
        const float out = level;
        if (holdLeft-- == 0) {
            stage = RELEASE;
            releaseStep = level / releaseTime;
        }
        switch (stage) {
            case ATTACK:
                level += attackStep;
                if (level >= 1.0f) level = 1.0f, stage = DECAY;
                break;
            case DECAY:
                level -= decayStep;
                if (level <= sustain) level = sustain, stage = SUSTAIN;
                break;
            case SUSTAIN:
                break;
            case RELEASE:
                level = std::max(0.0f, level - releaseStep);
                break;
        }
        return out;
    }

private:
    enum Stage { ATTACK, DECAY, SUSTAIN, RELEASE };
    float level = 0, sustain, attackStep, decayStep, releaseTime, releaseStep = 0;
    int holdLeft;
    Stage stage = ATTACK;
};

/// A gentle saturator: passes small signals, rounds off peaks (cheap rational tanh).
inline float Saturate(float x) {
    if (x > 3) return 1;
    if (x < -3) return -1;
    float x2 = x * x;
    return x * (27 + x2) / (27 + 9 * x2);
}

/// Renders `seconds` of mono sound by calling fn(t, i) per sample.
template <class Fn>
std::vector<float> Render(float seconds, int sampleRate, Fn&& fn) {
    const int n = std::max(1, static_cast<int>(seconds * static_cast<float>(sampleRate)));
    std::vector<float> out(static_cast<size_t>(n));
    const float dt = 1.0f / static_cast<float>(sampleRate);
    for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = fn(static_cast<float>(i) * dt, i);
    return out;
}

/// Adds `src` into `dst` starting at frame `at`, wrapping past the end (for seamless loops).
void AddWrapped(std::vector<float>& dst, const std::vector<float>& src, long at, float gain);

/// How a float signal becomes a clip.
struct ClipOptions {
    /// The loudest sample lands here (fraction of full scale): clips never clip.
    float peak = 0.8f;
    /// Fade out the last few milliseconds so a one-shot ends without a click. Off for loops.
    bool fadeOut = true;
};

/// One float sample scaled by `gain` and `fade` as a 16-bit sample (rounded, never clipping).
inline int16_t ToPcm(float x, float gain, float fade = 1.0f) {
    const float v = std::clamp(x * gain * fade * 32767.0f, -32767.0f, 32766.0f);
    return static_cast<int16_t>(v >= 0 ? v + 0.5f : v - 0.5f);
}

/// Normalises the interleaved signal to the options' peak and converts it to a 16-bit clip.
AudioClip MakeClip(std::string name, const std::vector<float>& samples, int channels, int sampleRate,
                   ClipOptions options = {});

}  // namespace engine::synth
