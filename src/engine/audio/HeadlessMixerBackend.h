#pragma once
// The mixer without a device: each channel remembers its clip's length and how long it has played,
// advanced by the frame loop's unscaled time, so game code sees the same playing state it would
// with sound (a 1 s clip started now is playing for the next second of frames, a loop until stopped).
#include <vector>

#include "engine/audio/MixerBackend.h"

namespace engine {

class HeadlessMixerBackend : public MixerBackend {
public:
    explicit HeadlessMixerBackend(int channels);
    std::string Name() const override { return "headless"; }
    bool Start(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Halt(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    void SetPaused(bool paused) override { this->paused = paused; }
    void Advance(float unscaledDt) override;
    void Forget(const AudioClip&) override {}

private:
    struct Channel {
        bool playing = false;
        bool loop = false;
        double length = 0;
        double elapsed = 0;
        float volume = 1;
    };
    std::vector<Channel> channels;
    bool paused = false;
};

}  // namespace engine
