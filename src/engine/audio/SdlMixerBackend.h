#pragma once
// The mixer on SDL2_mixer. Opening tries SDL's default audio driver; when that gives no device (a
// machine without sound: SDL picks ALSA and the open fails) it switches SDL to its "dummy" driver,
// which consumes sound in real time without output, and says so once. It never uses the "disk"
// driver (that one writes a file into the working directory).
//
// Clips are handed to SDL_mixer with Mix_QuickLoad_RAW, which neither copies nor converts: each clip
// is converted once into the device's format, into a buffer this backend owns and keeps until the
// clip is forgotten or the device closes; channels are halted before their chunk is freed. Playing
// state is polled with Mix_Playing; no Mix_ChannelFinished callback (it would run on the audio thread).
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/MixerBackend.h"
#include "engine/audio/WavWriter.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public MixerBackend {
public:
    /// Sample rate, format (signed 16-bit) and channel count asked of the device.
    static constexpr int DEVICE_RATE = 44100;
    static constexpr int DEVICE_CHANNELS = 2;
    /// Opens the device with `channels` mixing channels; nullptr (after one log line) when SDL has no
    /// audio at all, not even the dummy driver.
    static std::unique_ptr<SdlMixerBackend> Open(int channels);
    /// Halts every channel, frees the chunks and closes the device.
    ~SdlMixerBackend() override;

    std::string Name() const override { return "sdl:" + driver; }
    bool Start(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Halt(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    void SetPaused(bool paused) override;
    /// Hands what the device played since the last frame to the recording, if there is one.
    void Advance(float) override;
    void Forget(const AudioClip& clip) override;

    void SetMasterGain(float gain) override { masterGain.store(gain); }

    /// True when the device plays 16-bit stereo at DEVICE_RATE, the one format Tap records.
    bool CanTap() const;
    /// "16-bit stereo at 44100 Hz" or what the device plays instead.
    std::string FormatName() const;
    /// Copies the device's mixed output into `out` from now on (nullptr stops). The audio thread
    /// copies each buffer it plays, after the master bus; the main thread writes them out in Advance.
    void Tap(WavWriter* out);

private:
    SdlMixerBackend() = default;
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> bytes;  // the device-format copy the chunk points into
        // what the clip looked like when converted: a different clip at the same address is rebuilt
        const int16_t* source = nullptr;
        size_t sourceSize = 0;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    static void PostMix(void* self, uint8_t* stream, int bytes);
    void DrainTap();
    void FreeChunk(Chunk& chunk);

    std::unordered_map<const AudioClip*, Chunk> chunks;
    std::vector<const AudioClip*> playingClip;  // per channel, to halt before freeing
    std::string driver;
    int deviceRate = DEVICE_RATE;
    uint16_t deviceFormat = 0;
    int deviceChannels = DEVICE_CHANNELS;
    bool ownsSubsystem = false;
    bool paused = false;
    std::atomic<float> masterGain{1.0f};
    std::atomic<bool> tapping{false};
    WavWriter* tap = nullptr;
    std::mutex tapMutex;  // guards tapped, which the audio thread fills
    std::vector<int16_t> tapped;
    std::vector<int16_t> draining;
};

}  // namespace engine
