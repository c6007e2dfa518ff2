/*
 * Gives out voice handles over a fixed set of channels and leaves the playing to one backend at a
 * time: headless, device or recording. The voice table kept here is what callers see; a handle
 * counts only while its channel still stores the same id. Pause, hold and gain are kept here too,
 * since the backend may be replaced under them. Update has to run once a frame: it moves the
 * backend's clock, starts voices whose samples have arrived and clears finished ones.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

#include "engine/audio/HeadlessMixerBackend.h"
#include "engine/audio/RecordingMixerBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"

namespace engine {

Mixer& Mixer::Get() {
    // Never destroyed: clips and sources held in other statics may still talk to it at exit.
    static Mixer* mixer = new Mixer();
    return *mixer;
}

Mixer::Mixer()
    : backend(std::make_unique<HeadlessMixerBackend>(MAX_VOICES)), voices(static_cast<size_t>(MAX_VOICES)) {}

Mixer::~Mixer() = default;

bool Mixer::Open(bool headless) {
    Close();
    if (headless) return true;
    std::unique_ptr<SdlMixerBackend> sdl = SdlMixerBackend::Open(MAX_VOICES);
    if (!sdl) return false;  // stays headless: timed but silent
    backend = std::move(sdl);
    // Pause, hold and gain may have been set before this backend existed, so every replacement is
    // handed the current values.
    backend->SetPaused(Holding());
    backend->SetMasterGain(masterGain);
    return true;
}

void Mixer::Close() {
    StopAll();
    // The device holds a bare pointer to the recording, so it is taken back before the writer is
    // destroyed below.
    if (auto* sdl = dynamic_cast<SdlMixerBackend*>(backend.get())) sdl->Tap(nullptr);
    // the old backend halts and frees what it holds before the new one exists (SDL closes its device)
    backend.reset();
    backend = std::make_unique<HeadlessMixerBackend>(MAX_VOICES);
    backend->SetPaused(Holding());
    backend->SetMasterGain(masterGain);
    if (recording) recording->Close();  // its error, if any, was StopRecording's to report
    recording.reset();
}

bool Mixer::StartRecording(const std::string& path, std::string& error) {
    std::string ignored;
    // An earlier recording is finished first, even if the new one then fails to open; its error is
    // dropped.
    StopRecording(ignored);
    auto file = std::make_unique<WavWriter>();
    if (auto* sdl = dynamic_cast<SdlMixerBackend*>(backend.get())) {
        if (!sdl->CanTap()) {
            error = path + ": cannot record the sound: the device plays " + sdl->FormatName() +
                    ", not 16-bit stereo at 44,100 Hz";
            return false;
        }
        if (!file->Open(path, SdlMixerBackend::DEVICE_RATE, 2)) {
            error = file->error();
            return false;
        }
        recording = std::move(file);
        sdl->Tap(recording.get());
        return true;
    }
    if (!file->Open(path, RecordingMixerBackend::RATE, 2)) {
        error = file->error();
        return false;
    }
    recording = std::move(file);
    // Changing the backend ends the sounds playing now, whereas tapping the device above lets them
    // go on.
    StopAll();
    backend = std::make_unique<RecordingMixerBackend>(MAX_VOICES, *recording);
    backend->SetPaused(Holding());
    backend->SetMasterGain(masterGain);
    return true;
}

bool Mixer::IsRecording() const {
    return recording != nullptr;
}

bool Mixer::StopRecording(std::string& error) {
    if (!recording) return true;
    if (auto* sdl = dynamic_cast<SdlMixerBackend*>(backend.get())) {
        sdl->Tap(nullptr);
    } else if (backend->Name() == "record") {
        // The recording backend writes into the recording by reference, so it is replaced before
        // the file is closed and freed.
        StopAll();
        backend = std::make_unique<HeadlessMixerBackend>(MAX_VOICES);
        backend->SetPaused(Holding());
        backend->SetMasterGain(masterGain);
    }
    const bool ok = recording->Close();
    if (!ok) error = recording->error();
    recording.reset();
    return ok;
}

std::string Mixer::BackendName() const {
    return backend->Name();
}

bool Mixer::IsHeadless() const {
    return backend->Name() == "headless";
}

bool Mixer::Busy(size_t ch) const {
    const Voice& v = voices[ch];
    // A waiting voice is unknown to the backend, so it has to count as busy here or its channel
    // would be given away.
    return v.id >= 0 && (v.waiting || backend->IsPlaying(static_cast<int>(ch)));
}

void Mixer::Update(float unscaledDt) {
    backend->Advance(unscaledDt);
    for (size_t ch = 0; ch < voices.size(); ++ch) {
        Voice& v = voices[ch];
        if (v.id >= 0 && v.waiting) {
            if (v.clip->audible()) {
                v.waiting = false;
                // Starts with the volume last set while waiting; if the backend refuses, the voice
                // is freed.
                if (!backend->Start(static_cast<int>(ch), *v.clip, v.volume, v.loop)) v = Voice{};
            } else if (!Holding()) {
                // A one-shot of 0.5 s whose samples take longer than that is dropped, not played
                // late; a loop waits on. Time spent paused or held does not count.
                v.waited += unscaledDt;
                if (!v.loop && v.waited >= v.clip->length()) v = Voice{};  // over before it was heard
            }
            continue;
        }
        if (v.id >= 0 && !backend->IsPlaying(static_cast<int>(ch))) v = Voice{};
    }
}

int Mixer::ChannelOf(int voice) const {
    if (voice < 0) return -1;
    // The channel is the remainder of the handle: 197 is serial 3 on channel 5 (3 * 64 + 5). Once
    // that channel has a newer id or none, the handle is stale.
    const int ch = voice % MAX_VOICES;
    return voices[static_cast<size_t>(ch)].id == voice ? ch : -1;
}

int Mixer::Play(const AudioClip* clip, float volume, bool loop) {
    if (clip == nullptr || clip->frames() == 0) return -1;
    // Only the hold refuses one-shots; under the background pause they are accepted and stand
    // still.
    if (held && !loop) return -1;
    int free = -1;
    for (size_t ch = 0; ch < voices.size(); ++ch) {
        if (!Busy(ch)) {
            free = static_cast<int>(ch);
            break;
        }
    }
    if (free < 0) {
        Debug::LogOnce("audio.voices",
                       "AUDIO: all " + std::to_string(MAX_VOICES) + " voices are busy; a sound was dropped");
        return -1;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    // headless, a clip known by its length alone plays as any other; on a device it waits for its samples
    const bool wait = !clip->audible() && !IsHeadless();
    if (!wait && !backend->Start(free, *clip, volume, loop)) return -1;
    // Wrapping at 2^24 keeps the largest handle, 2^24 * 64 + 63, inside a 32-bit int.
    serial = serial >= (1 << 24) ? 1 : serial + 1;
    const int id = serial * MAX_VOICES + free;
    voices[static_cast<size_t>(free)] = Voice{id, clip, wait, loop, volume, 0.0};
    return id;
}

void Mixer::Stop(int voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    backend->Halt(ch);
    voices[static_cast<size_t>(ch)] = Voice{};
}

bool Mixer::IsPlaying(int voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Busy(static_cast<size_t>(ch));
}

void Mixer::SetVolume(int voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    voices[static_cast<size_t>(ch)].volume = std::clamp(volume, 0.0f, 1.0f);
    // A waiting voice only stores the volume, which Update passes on when the sound starts.
    if (!voices[static_cast<size_t>(ch)].waiting)
        backend->SetVolume(ch, voices[static_cast<size_t>(ch)].volume);
}

void Mixer::StopAll() {
    for (size_t ch = 0; ch < voices.size(); ++ch) {
        if (voices[ch].id >= 0) backend->Halt(static_cast<int>(ch));
        voices[ch] = Voice{};
    }
}

void Mixer::SetMasterGain(float gain) {
    masterGain = std::max(gain, 0.0f);
    backend->SetMasterGain(masterGain);
}

void Mixer::SetPaused(bool paused) {
    this->paused = paused;
    // Passes the combined state, so ending the pause does not release voices that are still held.
    backend->SetPaused(Holding());
}

void Mixer::SetHeld(bool held) {
    this->held = held;
    backend->SetPaused(Holding());
}

int Mixer::PlayingCount() const {
    int n = 0;
    for (size_t ch = 0; ch < voices.size(); ++ch) {
        if (Busy(ch)) ++n;
    }
    return n;
}

void Mixer::Forget(const AudioClip* clip) {
    if (clip == nullptr) return;
    for (size_t ch = 0; ch < voices.size(); ++ch) {
        // Matches waiting voices as well, so Update cannot read the clip after its owner frees it.
        if (voices[ch].clip == clip) {
            backend->Halt(static_cast<int>(ch));
            voices[ch] = Voice{};
        }
    }
    backend->Forget(*clip);
}

}  // namespace engine
