#pragma once
// What the mixer needs of a sound output: numbered channels that play one clip each. Two
// implementations: SdlMixerBackend (SDL2_mixer, a real or dummy device) and HeadlessMixerBackend (no
// device: a clock that keeps each channel's playing state from the clip's length). The Mixer owns the
// voice handles on top; backends only know channels.
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class MixerBackend {
public:
    virtual ~MixerBackend() = default;
    /// "headless", or "sdl:" and the SDL driver name.
    virtual std::string Name() const = 0;
    /// Starts `clip` on `channel`, replacing whatever it played. False if the device refused it.
    virtual bool Start(int channel, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Halt(int channel) = 0;
    /// True from Start until the clip has been played through (never, for a loop) or halted.
    virtual bool IsPlaying(int channel) const = 0;
    /// Volume 0..1, applied at once.
    virtual void SetVolume(int channel, float volume) = 0;
    /// Pausing holds every channel where it is; they stay "playing".
    virtual void SetPaused(bool paused) = 0;
    /// Called once a frame with the unscaled frame time.
    virtual void Advance(float unscaledDt) = 0;
    /// Drops any copy of `clip` held for the device; its channels have been halted already.
    virtual void Forget(const AudioClip& clip) = 0;
    /// The master bus's gain over the voices' levels (see MasterBus); nothing to do without output.
    virtual void SetMasterGain(float) {}
};

}  // namespace engine
