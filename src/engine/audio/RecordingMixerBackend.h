#pragma once
// The mixer without a device that also renders what a player would hear into a WAV file. Playing
// state is kept by a HeadlessMixerBackend (so a recorded run plays exactly as an unrecorded headless
// one); each frame the channels' samples for that stretch of time are mixed as SDL_mixer mixes them:
// 44,100 stereo frames a second, mono clips on both sides, a channel's volume in 128 steps, each
// channel added in channel order and held to the 16-bit range after every add (at the master bus's
// headroom, so that hold is rarely reached). Paused time is
// recorded as silence, so the file's time is the game's real time. The sum goes through the same
// MasterBus as the device's.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/HeadlessMixerBackend.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/WavWriter.h"

namespace engine {

class RecordingMixerBackend : public MixerBackend {
public:
    static constexpr int RATE = 44100;

    /// Mixes `channels` channels into `out`, which stays the caller's (it must outlive this).
    RecordingMixerBackend(int channels, WavWriter& out);
    std::string Name() const override { return "record"; }
    bool Start(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Halt(int channel) override;
    bool IsPlaying(int channel) const override { return clock.IsPlaying(channel); }
    void SetVolume(int channel, float volume) override;
    void SetPaused(bool paused) override;
    void Advance(float unscaledDt) override;
    void Forget(const AudioClip& clip) override;
    void SetMasterGain(float gain) override { bus.SetGain(gain); }

    /// Mixes the next `frames` frames of every playing channel into `stereo` (2 samples a frame).
    void Mix(int16_t* stereo, size_t frames);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        // position in the clip's frames; fractional only for clips at another rate
        double position = 0;
        int volume = 128;
        bool loop = false;
    };
    HeadlessMixerBackend clock;
    MasterBus bus;
    WavWriter& out;
    std::vector<Voice> voices;
    std::vector<int16_t> block;
    double owed = 0;  // frames of output due but not yet whole
    bool paused = false;
};

}  // namespace engine
