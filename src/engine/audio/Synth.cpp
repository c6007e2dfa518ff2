/*
 * Builds and shapes float signals and turns them into 16-bit clips. Wavetable sums harmonics into
 * one normalised cycle, SetCutoff prepares the coefficients that the filter's Process uses per
 * sample, and Adsr computes an envelope level for a given time without stored state. MakeClip
 * measures the loudest sample and passes it to Convert, which scales, fades and rounds.
 */
#include "engine/audio/Synth.h"

#include <algorithm>

namespace engine::synth {

// A zero amplitude still uses up its harmonic number: {1, 0, 0.5} gives harmonics 1 and 3. An
// all-zero list stays silent instead of dividing by a zero peak.
Wavetable::Wavetable(std::initializer_list<float> amplitudes) : table(SIZE + 1, 0.0f) {
    int harmonic = 1;
    for (float amp : amplitudes) {
        if (amp != 0.0f) {
            for (int i = 0; i < SIZE; ++i) {
                table[i] += amp * std::sin(TAU * static_cast<float>(harmonic) * static_cast<float>(i) / SIZE);
            }
        }
        ++harmonic;
    }
    float peak = 0;
    for (int i = 0; i < SIZE; ++i) peak = std::max(peak, std::fabs(table[i]));
    if (peak > 0) {
        for (int i = 0; i < SIZE; ++i) table[i] /= peak;
    }
    // Sample interpolates towards data[i + 1], so the last cell needs the first value after it.
    table[SIZE] = table[0];
    data = table.data();
}

const Wavetable& Wavetable::Sine() {
    static const Wavetable sine{1.0f};
    return sine;
}

void StateVariableFilter::SetCutoff(float hz, float sampleRate, float q) {
    // The upper limit keeps tan away from its pole at half the sample rate; at 44100 Hz the cutoff
    // stops at 19845.
    hz = std::clamp(hz, 10.0f, sampleRate * 0.45f);
    const float g = std::tan(TAU * 0.5f * hz / sampleRate);
    k = 1.0f / std::max(q, 0.05f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

// Release starts from the level reached, not from sustain. With attack 0.1, hold 0.05 and release
// 0.2, the level at release is 0.5, and at t = 0.15 it has fallen to 0.25.
float Adsr(float t, float hold, float attack, float decay, float sustain, float release) {
    if (t < 0) return 0;
    auto held = [&](float u) {
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return 1.0f + (sustain - 1.0f) * (u / decay);
        return sustain;
    };
    if (t < hold) return held(t);
    float atRelease = held(hold);
    float u = t - hold;
    if (u >= release) return 0;
    return atRelease * (1.0f - u / release);
}

void AddWrapped(std::vector<float>& dst, const std::vector<float>& src, long at, float gain) {
    if (dst.empty()) return;
    const long n = static_cast<long>(dst.size());
    // % keeps the sign of a negative start, hence the second step: with n = 10, -1 becomes 9. A
    // source longer than dst laps it more than once.
    long pos = ((at % n) + n) % n;
    size_t i = 0;
    while (i < src.size()) {
        size_t run = std::min(src.size() - i, static_cast<size_t>(n - pos));
        float* d = dst.data() + pos;
        const float* s = src.data() + i;
        for (size_t k = 0; k < run; ++k) d[k] += s[k] * gain;
        i += run;
        pos = 0;
    }
}

namespace {

/// Normalises to the options' peak (`peak` is the loudest input sample) and converts to 16 bits;
/// at(frame, channel) reads the float signal.
template <class At>
AudioClip Convert(std::string name, size_t frames, int channels, int sampleRate, ClipOptions options,
                  float peak, At at) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.channels = channels;
    clip.sampleRate = sampleRate;
    const float gain = peak > 1e-9f ? options.peak / peak : 0.0f;
    // At 44100 Hz this is 220 frames, about 5 ms; the fade runs from 219/220 down to exactly 0 on
    // the last frame.
    const size_t fadeFrames = options.fadeOut ? std::min(frames, static_cast<size_t>(sampleRate / 200)) : 0;
    clip.pcm.resize(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f) {
        float fade = 1.0f;
        if (f + fadeFrames >= frames && fadeFrames > 0) {
            fade = static_cast<float>(frames - 1 - f) / static_cast<float>(fadeFrames);
        }
        for (int c = 0; c < channels; ++c) {
            size_t i = f * static_cast<size_t>(channels) + static_cast<size_t>(c);
            clip.pcm[i] = ToPcm(at(f, c), gain, fade);
        }
    }
    return clip;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace

AudioClip MakeClip(std::string name, const std::vector<float>& samples, int channels, int sampleRate,
                   ClipOptions options) {
    // channels must be at least 1; an incomplete last frame is dropped.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    return Convert(
        std::move(name), frames, channels, sampleRate, options, Peak(samples),
        [&](size_t f, int c) { return samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)]; });
}

}  // namespace engine::synth
