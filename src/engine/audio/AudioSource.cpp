/*
 * Plays one main clip and a set of one-shots through the shared Mixer, keeping only voice handles
 * and leaving the sounds themselves to it. Changes of volume or mute are pushed to every held
 * handle, and handles of finished one-shots are pruned whenever a new one starts or the volume is
 * applied.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/audio/Mixer.h"

namespace engine {

AudioSource::AudioSource(const AudioClip* clip, float volume, bool loop)
    : clip(clip), loop(loop), volume(std::clamp(volume, 0.0f, 1.0f)) {}

AudioSource::~AudioSource() {
    Stop();
}

// Ownership of the sounds moves along: the other source is left with voice -1 and no one-shots, so
// its destructor cannot stop what now plays here.
AudioSource::AudioSource(AudioSource&& other) noexcept
    : clip(other.clip),
      loop(other.loop),
      mute(other.mute),
      volume(other.volume),
      voice(std::exchange(other.voice, -1)),
      oneShots(std::move(other.oneShots)) {
    other.oneShots.clear();
}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this == &other) return *this;
    // Stopped before the handles are overwritten, or a looping sound would go on with no source
    // able to stop it.
    Stop();
    clip = other.clip;
    loop = other.loop;
    mute = other.mute;
    volume = other.volume;
    voice = std::exchange(other.voice, -1);
    oneShots = std::move(other.oneShots);
    other.oneShots.clear();
    return *this;
}

void AudioSource::SetClip(const AudioClip* newClip) {
    if (newClip == clip) return;
    Mixer::Get().Stop(voice);
    voice = -1;
    clip = newClip;
}

void AudioSource::SetMute(bool newMute) {
    mute = newMute;
    ApplyVolume();
}

void AudioSource::SetVolume(float newVolume) {
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    Mixer& mixer = Mixer::Get();
    mixer.SetVolume(voice, Effective(1.0f));
    DropFinishedOneShots();
    for (const OneShot& shot : oneShots) mixer.SetVolume(shot.voice, Effective(shot.scale));
}

void AudioSource::Play() {
    Mixer& mixer = Mixer::Get();
    mixer.Stop(voice);
    voice = clip != nullptr ? mixer.Play(clip, Effective(1.0f), loop) : -1;
}

void AudioSource::Stop() {
    Mixer& mixer = Mixer::Get();
    mixer.Stop(voice);
    voice = -1;
    for (const OneShot& shot : oneShots) mixer.Stop(shot.voice);
    oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    const Mixer& mixer = Mixer::Get();
    if (mixer.IsPlaying(voice)) return true;
    return std::any_of(oneShots.begin(), oneShots.end(),
                       [&](const OneShot& shot) { return mixer.IsPlaying(shot.voice); });
}

void AudioSource::PlayOneShot(const AudioClip* shotClip, float volumeScale) {
    if (shotClip == nullptr) return;
    DropFinishedOneShots();
    // Kept with the handle so later volume changes can be recomputed. There is no upper limit
    // here: volume 0.5 with scale 3 gives 1.5, which the mixer clamps to 1, and lowering the
    // volume to 0.2 then gives 0.6.
    const float scale = std::max(volumeScale, 0.0f);
    const int shot = Mixer::Get().Play(shotClip, Effective(scale), false);
    if (shot >= 0) oneShots.push_back({shot, scale});
}

void AudioSource::DropFinishedOneShots() {
    const Mixer& mixer = Mixer::Get();
    std::erase_if(oneShots, [&](const OneShot& shot) { return !mixer.IsPlaying(shot.voice); });
}

}  // namespace engine
