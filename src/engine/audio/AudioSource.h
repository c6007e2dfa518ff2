#pragma once
// A sound source as game components own it: one clip it plays (optionally looping) plus any number of
// overlapping one-shots, all under the source's volume and mute, which apply at once to what is
// already playing. A plain object, not a scene component: the game wraps it.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource {
public:
    AudioSource() = default;
    explicit AudioSource(const AudioClip* clip, float volume = 1.0f, bool loop = false);
    /// Stops whatever the source is playing.
    ~AudioSource();
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    /// The clip Play starts. Changing it stops the clip that was playing (one-shots go on).
    void SetClip(const AudioClip* clip);
    const AudioClip* GetClip() const { return clip; }
    /// Whether Play loops the clip until Stop; takes effect at the next Play.
    void SetLoop(bool loop) { this->loop = loop; }
    bool GetLoop() const { return loop; }
    /// A muted source goes on playing silently (its sounds keep their timing).
    void SetMute(bool mute);
    bool IsMuted() const { return mute; }
    /// 0..1; scales the clip and every one-shot, including those already playing.
    void SetVolume(float volume);
    float GetVolume() const { return volume; }

    /// Starts the clip from the beginning (restarts it if it was playing). No clip: nothing.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// True while the clip or any one-shot of this source is playing.
    bool IsPlaying() const;
    /// Plays `clip` once on top of whatever the source plays, at volume x volumeScale.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);

private:
    struct OneShot {
        int voice;
        float scale;
    };
    float Effective(float scale) const { return mute ? 0.0f : volume * scale; }
    void ApplyVolume();
    void DropFinishedOneShots();

    const AudioClip* clip = nullptr;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;
    int voice = -1;
    std::vector<OneShot> oneShots;
};

}  // namespace engine
