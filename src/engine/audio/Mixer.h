#pragma once
// The process-wide sound mixer: a fixed set of voices on one backend, SDL2_mixer or headless.
//
// A voice is a handle to one clip playing on one channel; handles are never reused for a later sound
// on the same channel, so a stale handle simply reads "not playing". Until Open is called the mixer
// runs headless, so code that plays sounds works (and keeps the same playing state) without a device.
// A clip whose samples are still being made plays silently on the device until they arrive: its voice
// waits (and reads as playing) and starts from the beginning once they are there, if it is still wanted.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class MixerBackend;
class WavWriter;

class Mixer {
public:
    /// Most sounds that can play at once; a sound asked for beyond that is dropped.
    static constexpr int MAX_VOICES = 64;

    static Mixer& Get();

    /// Opens the output. headless = true: no device, a clock-driven mixer that keeps the same playing
    /// state from clip lengths. Otherwise SDL's default driver, falling back to SDL's dummy driver
    /// (said once). Returns false only if no SDL device could be opened at all, in which case the
    /// mixer runs headless: sounds keep their timing but are silent. Reopening closes first.
    bool Open(bool headless);
    /// Stops every voice and closes the device (finishing a recording); the mixer goes back to headless.
    void Close();

    /// Records everything the mixer plays from now on into a WAV file at `path` (44.1 kHz, 16-bit
    /// stereo): headless, the sounds are mixed as the device would mix them, frame by frame; with a
    /// device, its own output is copied as it is played. False with `error` set when the file cannot
    /// be made or the device's format cannot be recorded. Clips known by their length alone are
    /// silent in the recording: make their samples first.
    bool StartRecording(const std::string& path, std::string& error);
    /// True from StartRecording until StopRecording or Close.
    bool IsRecording() const;
    /// Finishes the file; false with `error` set when any of it could not be written.
    bool StopRecording(std::string& error);
    /// True while no device is open (clips are timed by their lengths, nothing is heard).
    bool IsHeadless() const;
    /// "headless", or "sdl:" and the driver in use ("sdl:pulseaudio", "sdl:dummy", ...).
    std::string BackendName() const;

    /// Advances the headless clock by the unscaled frame time (the frame loop calls it once a frame)
    /// and frees the voices of finished sounds.
    void Update(float unscaledDt);

    /// Starts `clip` at `volume` (0..1); loops until stopped when `loop`. Returns the voice, or -1 when
    /// there is no clip, it is empty, or every voice is busy.
    int Play(const AudioClip* clip, float volume, bool loop);
    /// Stops a voice; unknown or finished voices are ignored.
    void Stop(int voice);
    /// True while the voice's sound is playing (loops: until stopped).
    bool IsPlaying(int voice) const;
    /// Changes a playing voice's volume (0..1) at once.
    void SetVolume(int voice, float volume);
    /// Stops every voice.
    void StopAll();
    /// The master bus's gain over the voices' own levels, on the device and in recordings (1 at first;
    /// the limiter keeps any sum below full scale).
    void SetMasterGain(float gain);
    float MasterGain() const { return masterGain; }
    /// Holds every voice where it is (the application went to the background), or lets them go on.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }
    /// Holds every voice while something else has the screen and its own sound (a full-screen ad),
    /// apart from the background pause: either one holds them. A sound that would play once and is
    /// asked for meanwhile is not played (it would be heard late, after the hold); a loop starts held.
    void SetHeld(bool held);
    bool IsHeld() const { return held; }
    /// Number of voices playing now.
    int PlayingCount() const;
    /// Stops the voices playing `clip` and drops the device's copy of it. Call before freeing a clip
    /// that has been played (AudioClipLibrary does this for its clips).
    void Forget(const AudioClip* clip);

    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

private:
    Mixer();
    ~Mixer();
    struct Voice {
        int id = -1;
        const AudioClip* clip = nullptr;
        // waiting for the clip's samples: not on the backend yet
        bool waiting = false;
        bool loop = false;
        float volume = 1;
        double waited = 0;
    };
    bool Busy(size_t channel) const;
    /// The voices stand still: the background pause or the hold.
    bool Holding() const { return paused || held; }
    /// The channel of a live handle, or -1.
    int ChannelOf(int voice) const;

    std::unique_ptr<MixerBackend> backend;
    std::unique_ptr<WavWriter> recording;
    std::vector<Voice> voices;
    int serial = 0;
    bool paused = false;
    bool held = false;
    float masterGain = 1.0f;
};

}  // namespace engine
