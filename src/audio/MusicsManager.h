#pragma once
// The scene's audio controller: background music, one-shot effects and the two loops (swimming
// bubbles, pearl count-up). Every part of the game plays sound only through these operations.
//
// The clips are the synthesised ones (kept for the whole process, see Clips()). Music sources are muted by
// the saved music switch; one-shots take the first idle source of the pool, scaled by `soundOn`.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace engine {
class AudioClipLibrary;
}

namespace reefbite {

/// What kind of source a one-shot uses; only Sound and Bite make sound.
enum class SourceAudio { Music = 0, Sound = 1, Effect = 2, Bite = 3 };

class MusicsManager : public engine::Component {
public:
    /// The master bus's gain for the game's mix: with it the music and effects of a level sit near
    /// the loudness phone games play at (about -16 LUFS integrated, scripts/audio-check.sh measures
    /// it), the limiter keeping the loudest moments below -1 dBFS.
    static constexpr float MASTER_GAIN = 1.4f;

    static inline MusicsManager* instance = nullptr;

    /// Sources in the one-shot pool.
    static constexpr int SOUND_POOL = 8;

    /// 1 when sound is on, 0 when off; scales every one-shot and gates the loops.
    float soundOn = 1;

    /// Music sources; entry 0 is the background music.
    std::vector<engine::AudioSource> Musics;
    /// The pool of one-shot sources.
    std::vector<engine::AudioSource> Sounds;
    engine::AudioSource pearlIncrease;
    engine::AudioSource bubble;

    // One clip per effect (null when the library has none of that name).
    const engine::AudioClip *seaWave = nullptr, *win = nullptr, *bite = nullptr, *fighting = nullptr,
                            *confenti = nullptr, *lose = nullptr, *chainUnstable = nullptr,
                            *chainBreak = nullptr, *mutantEat = nullptr, *mutantPoof = nullptr,
                            *pearlCollect = nullptr, *explode = nullptr, *blackScrollCharge = nullptr,
                            *blackScrollHit = nullptr, *shieldUp = nullptr, *shieldDown = nullptr,
                            *rage = nullptr, *lightUp = nullptr, *evolve = nullptr, *pop = nullptr,
                            *purchased = nullptr;

    /// Raised when the music switch is applied on or off.
    std::vector<std::function<void()>> TurnOnMusic, TurnOffMusic;

    /// The game's synthesised clips, kept for the whole process: known by their lengths from the
    /// first use, their samples made once a mixer that can be heard wants them (HearClips).
    static engine::AudioClipLibrary& Clips();
    /// Makes the samples of the clips that have none, when the mixer can be heard (a device, or a
    /// recording): on a worker thread, or at once while recording without a device. The controller
    /// calls it as it wakes, so what a run hears follows the mixer it runs on, not the first run's.
    static void HearClips();
    /// A clip of the library by name, or nullptr.
    static const engine::AudioClip* Clip(std::string_view name);

    void Awake() override;
    /// Puts clips made in the background in place as they are ready.
    void Update() override;
    void OnDestroy() override;

    /// Applies the saved music switch: every music source muted or unmuted.
    void SetMusic();
    void PlayMusic(int i, bool isTurnOn);
    void PlayBackgroundMusic(bool isTurnOn) { PlayMusic(0, isTurnOn); }
    void PlayMusics(bool isTurnOn);
    void PlaySounds(bool isTurnOn);
    /// Stops the loop, or starts it looping when it is idle and sound is on.
    void PlayLoop(engine::AudioSource* source, bool isPlay);
    void PlayBubble(bool isPlay) { PlayLoop(&bubble, isPlay); }
    /// Restarts the count-up sound from its beginning (sound on), or stops it.
    void PlayPearlIncrease(bool isPlay);
    /// Plays `clip` once on the first idle pool source; dropped when every source is busy.
    void PlayOneShot(const engine::AudioClip* clip, SourceAudio source, float volumeScale);

    void PlayConfenti() { PlayOneShot(confenti, SourceAudio::Bite, 1); }
    void PlayWin() { PlayOneShot(win, SourceAudio::Bite, 0.5f); }
    void PlayLose() { PlayOneShot(lose, SourceAudio::Bite, 0.5f); }
    void PlayBite() { PlayOneShot(bite, SourceAudio::Bite, 0.75f); }
    void PlaySeaWave(bool isPlay) { Effect(isPlay, seaWave, 0.5f); }
    void PlayFighting(bool isPlay) { Effect(isPlay, fighting, 0.5f); }
    void PlayChainUnstable(bool isPlay) { Effect(isPlay, chainUnstable, 0.8f); }
    void PlayChainBreak(bool isPlay) { Effect(isPlay, chainBreak, 0.5f); }
    void PlayMutantEat(bool isPlay) { Effect(isPlay, mutantEat, 0.5f); }
    void PlayMutantPoof(bool isPlay) { Effect(isPlay, mutantPoof, 0.5f); }
    void PlayPearlCollected(bool isPlay) { Effect(isPlay, pearlCollect, 0.5f); }
    void PlayExplode(bool isPlay) { Effect(isPlay, explode, 0.8f); }
    void PlayBlackScrollCharge(bool isPlay) { Effect(isPlay, blackScrollCharge, 0.5f); }
    void PlayBlackScrollHit(bool isPlay) { Effect(isPlay, blackScrollHit, 0.5f); }
    void PlayShieldUp(bool isPlay) { Effect(isPlay, shieldUp, 0.5f); }
    void PlayShieldDown(bool isPlay) { Effect(isPlay, shieldDown, 0.5f); }
    void PlayRage(bool isPlay) { Effect(isPlay, rage, 0.5f); }
    void PlayLightUp(bool isPlay) { Effect(isPlay, lightUp, 0.5f); }
    void PlayEvolve(bool isPlay) { Effect(isPlay, evolve, 0.5f); }
    void PlayPop(bool isPlay) { Effect(isPlay, pop, 0.5f); }
    void PlayPurchased(bool isPlay) { Effect(isPlay, purchased, 0.5f); }
    /// Something the player asked for cannot be done (a purchase the balance does not cover).
    void PlayRefuse(bool isPlay) { Effect(isPlay, shieldDown, 0.45f); }

private:
    bool madeLogged_ = false;
    void Effect(bool isPlay, const engine::AudioClip* clip, float volumeScale) {
        if (isPlay) PlayOneShot(clip, SourceAudio::Sound, volumeScale);
    }
};

}  // namespace reefbite
