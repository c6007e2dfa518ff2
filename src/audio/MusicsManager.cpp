#include "audio/MusicsManager.h"

#include "audio/GameClips.h"
#include "data/DataGame.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace reefbite {

namespace {

/// The saved switch, 1 (on) when there is no saved progress to ask.
int SavedSwitch(bool music) {
    if (!DataGame::instance) return 1;
    return music ? DataGame::instance->GetMusicOn() : DataGame::instance->GetSoundOn();
}

}  // namespace

engine::AudioClipLibrary& MusicsManager::Clips() {
    // Kept for the whole process: every scene plays the same clips. Never freed, so no source or voice
    // can outlive its clip at exit (StopMaking joins the worker). Every clip is known by its length at
    // once; HearClips makes the samples when there is a mixer to hear them.
    static engine::AudioClipLibrary* library = [] {
        auto* l = new engine::AudioClipLibrary();
        GameClips::Declare(*l);
        return l;
    }();
    return *library;
}

void MusicsManager::HearClips() {
    engine::AudioClipLibrary& clips = Clips();
    const engine::Mixer& mixer = engine::Mixer::Get();
    // With no device nothing is heard: the lengths are all the mixer needs. What is being made goes on.
    if (mixer.IsHeadless() || clips.Poll() > 0) return;
    GameClips::MakeInBackground(clips);
    // recorded without a device, a run must sound the same every time: every clip is there before the
    // first sound
    if (mixer.BackendName() == "record") clips.FinishAll();
}

// The flag belongs to the component, not the process, so a manager created later can log the same
// line again.
void MusicsManager::Update() {
    engine::AudioClipLibrary& clips = Clips();
    if (clips.Poll() == 0 && !madeLogged_ && clips.MakingMs() > 0) {
        madeLogged_ = true;
        engine::Debug::Log("AUDIO: " + std::to_string(clips.Count()) +
                           " clips synthesised on a worker thread in " +
                           std::to_string(static_cast<int>(clips.MakingMs())) + " ms");
    }
}

// Checks Has before Get so an unknown name gives null, which PlayOneShot ignores.
const engine::AudioClip* MusicsManager::Clip(std::string_view name) {
    engine::AudioClipLibrary& clips = Clips();
    return clips.Has(name) ? clips.Get(name) : nullptr;
}

void MusicsManager::Awake() {
    instance = this;
    HearClips();
    soundOn = static_cast<float>(SavedSwitch(false));

    seaWave = Clip("seaWave");
    win = Clip("win");
    bite = Clip("bite");
    fighting = Clip("fighting");
    confenti = Clip("confenti");
    lose = Clip("lose");
    chainUnstable = Clip("chainUnstable");
    chainBreak = Clip("chainBreak");
    mutantEat = Clip("mutantEat");
    mutantPoof = Clip("mutantPoof");
    pearlCollect = Clip("pearlCollect");
    explode = Clip("explode");
    blackScrollCharge = Clip("blackScrollCharge");
    blackScrollHit = Clip("blackScrollHit");
    shieldUp = Clip("shieldUp");
    shieldDown = Clip("shieldDown");
    rage = Clip("rage");
    lightUp = Clip("lightUp");
    evolve = Clip("evolve");
    pop = Clip("pop");
    purchased = Clip("purchased");

    if (Musics.empty()) Musics.emplace_back(Clip(GameClips::MUSIC), 0.45f, true);
    if (Sounds.empty())
        for (int i = 0; i < SOUND_POOL; ++i) Sounds.emplace_back(nullptr, 1.0f, false);
    pearlIncrease = engine::AudioSource(Clip("pearlIncrease"), 0.6f, false);
    bubble = engine::AudioSource(Clip("bubble"), 0.35f, true);
}

void MusicsManager::OnDestroy() {
    // A newer manager may already have taken instance in its Awake; the old one must not clear it.
    if (instance == this) instance = nullptr;
}

void MusicsManager::SetMusic() {
    // Any saved value other than 1 counts as off.
    const bool on = SavedSwitch(true) == 1;
    for (engine::AudioSource& music : Musics) {
        for (auto& fn : on ? TurnOnMusic : TurnOffMusic)
            if (fn) fn();
        music.SetMute(!on);
    }
}

void MusicsManager::PlayMusic(int i, bool isTurnOn) {
    // Before Awake the vector is empty, so even index 0 is ignored here.
    if (i < 0 || i >= static_cast<int>(Musics.size())) return;
    engine::AudioSource& music = Musics[static_cast<size_t>(i)];
    if (isTurnOn && !music.IsPlaying()) music.Play();
    if (!isTurnOn && music.IsPlaying()) music.Stop();
}

void MusicsManager::PlayMusics(bool isTurnOn) {
    for (int i = 0; i < static_cast<int>(Musics.size()); ++i) PlayMusic(i, isTurnOn);
}

void MusicsManager::PlaySounds(bool isTurnOn) {
    for (engine::AudioSource& s : Sounds) {
        if (isTurnOn && !s.IsPlaying()) s.Play();
        if (!isTurnOn) s.Stop();
    }
}

void MusicsManager::PlayLoop(engine::AudioSource* source, bool isPlay) {
    if (!source) return;
    // Stopping comes before the soundOn test, so a loop can still be ended after sound is switched
    // off.
    if (!isPlay) {
        source->Stop();
        return;
    }
    if (!source->IsPlaying() && soundOn == 1.0f) {
        source->SetLoop(true);
        source->Play();
    }
}

void MusicsManager::PlayPearlIncrease(bool isPlay) {
    // Unlike PlayLoop, a play request with sound off also stops a count-up already running.
    if (!isPlay || soundOn != 1.0f) {
        pearlIncrease.Stop();
        return;
    }
    if (pearlIncrease.IsPlaying()) pearlIncrease.Stop();
    pearlIncrease.Play();
}

// The scale is multiplied by soundOn: PlayBite's 0.75 stays 0.75 at 1 and becomes 0 at 0, yet
// still goes to an idle source.
void MusicsManager::PlayOneShot(const engine::AudioClip* clip, SourceAudio source, float volumeScale) {
    if (!clip) return;
    if (source != SourceAudio::Sound && source != SourceAudio::Bite) return;
    engine::AudioSource* idle = nullptr;
    for (engine::AudioSource& s : Sounds)
        if (!s.IsPlaying()) {
            idle = &s;
            break;
        }
    if (!idle) return;  // every source busy: the sound is dropped
    if (source == SourceAudio::Sound && volumeScale == 0)
        idle->PlayOneShot(clip, 1.0f);
    else
        idle->PlayOneShot(clip, soundOn * volumeScale);
}

}  // namespace reefbite
