#pragma once
// The last stage of the mix, the same on the device and in a recording. Voices are summed at half
// their level (HEADROOM), so the sum of several loud sounds stays inside 16 bits, then the sum is
// raised by the master gain over the headroom and passed through a soft limiter: below KNEE (-6 dBFS)
// the sound is untouched, above it the level bends smoothly toward CEILING (-1 dBFS) and never
// goes past it. So a bite over the music, or two explosions at once, never clip.
// Stateless: each sample is shaped on its own, so the audio thread needs nothing but the gain.
#include <cstddef>
#include <cstdint>

namespace engine {

class MasterBus {
public:
    /// Share of its level a voice is summed at.
    static constexpr float HEADROOM = 0.5f;
    /// Where the limiter starts to bend and the level it approaches, as shares of full scale.
    static constexpr float KNEE = 0.5f;
    static constexpr float CEILING = 0.891f;

    /// The gain over the voices' own levels (1: as loud as they are).
    explicit MasterBus(float gain = 1.0f) : gain(gain) {}
    void SetGain(float g) { gain = g; }
    float Gain() const { return gain; }

    /// The volume in SDL_mixer's 128 steps a voice at `volume` (0..1) is summed at.
    static int VoiceSteps(float volume);
    /// Shapes `count` samples of a sum made at VoiceSteps levels, in place.
    void Process(int16_t* samples, size_t count) const;
    /// One sample (a share of full scale, the headroom already undone) through the limiter.
    static float Limit(float x);

private:
    float gain;
};

}  // namespace engine
