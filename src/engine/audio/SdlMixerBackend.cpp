/*
 * Plays clips through SDL2_mixer and keeps what SDL_mixer borrows alive for as long as it is
 * borrowed. Open settles on a device and records its real format. Start then asks ChunkFor for the
 * clip's samples in that format, which are converted on first use and cached by the clip's
 * address. Two threads meet in PostMix: SDL's audio thread runs it on each mixed buffer, applies
 * the master bus and, while a recording is on, appends the samples to tapped under tapMutex.
 * Advance and Tap move those samples on to the WavWriter from the caller's side.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/MasterBus.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Needs the audio subsystem up, since without it SDL reports no current driver and this fails. The
// refusal is stored with SDL_SetError so that Open finds a reason in SDL_GetError, as it does
// after a real failure.
bool OpenDevice() {
    const char* current = SDL_GetCurrentAudioDriver();
    if (current == nullptr || std::strcmp(current, "disk") == 0) {
        SDL_SetError("audio driver '%s' is not used", current ? current : "(none)");
        return false;
    }
    // No allowed changes: SDL converts to the device for us, so the format below is the one in use.
    return Mix_OpenAudioDevice(SdlMixerBackend::DEVICE_RATE, AUDIO_S16SYS, SdlMixerBackend::DEVICE_CHANNELS,
                               1024, nullptr, 0) == 0;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(int channels) {
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    std::string firstError;
    // If something else already started the subsystem, ownsSubsystem stays false and the
    // destructor leaves it running.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            backend->ownsSubsystem = true;
        } else {
            firstError = SDL_GetError();
        }
    }
    bool ok = SDL_WasInit(SDL_INIT_AUDIO) && OpenDevice();
    if (!ok) {
        // Saved before the dummy driver is tried, because those calls can replace SDL's error
        // text. An error from starting the subsystem takes precedence over one from opening the
        // device.
        if (firstError.empty()) firstError = SDL_GetError();
        // No usable device: switch SDL to its silent dummy driver, which still consumes sound in
        // real time, so channels start and finish as they would with speakers. The hint overrides
        // SDL_AUDIODRIVER too, and sticks for later opens.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_WasInit(SDL_INIT_AUDIO)) {
            ok = SDL_AudioInit("dummy") == 0;  // swaps the driver even when others hold the subsystem
        } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            backend->ownsSubsystem = true;
            ok = true;
        }
        ok = ok && OpenDevice();
        if (ok) {
            Debug::LogOnce("audio.dummy",
                           "AUDIO: no sound device (" + firstError + "); using SDL's silent dummy driver");
        }
    }
    if (!ok) {
        Debug::LogOnce("audio.none", std::string("AUDIO: Failed to open device (") + SDL_GetError() +
                                         "); sounds are timed but silent");
        // The flag is cleared because returning destroys backend, and its destructor would
        // otherwise quit the subsystem a second time.
        if (backend->ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        backend->ownsSubsystem = false;
        return nullptr;
    }
    // The device fields must be filled in before the hook is set: PostMix reads them on the audio
    // thread through CanTap.
    int rate = 0, chans = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &chans);
    backend->deviceRate = rate;
    backend->deviceFormat = format;
    backend->deviceChannels = chans;
    const char* name = SDL_GetCurrentAudioDriver();
    backend->driver = name ? name : "unknown";
    Mix_AllocateChannels(channels);
    // the master bus, from the first buffer on (see MasterBus)
    Mix_SetPostMix(&SdlMixerBackend::PostMix, backend.get());
    // The size of this vector is the channel count that every later range check uses.
    backend->playingClip.assign(static_cast<size_t>(channels), nullptr);
    return backend;
}

// The order matters. Tap(nullptr) writes out the last samples, so a WavWriter still attached must
// be alive here. The hook goes next, as it points at this object, and channels stop before the
// buffers they read are freed.
SdlMixerBackend::~SdlMixerBackend() {
    Tap(nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks) FreeChunk(chunk);
    chunks.clear();
    Mix_CloseAudio();
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::FreeChunk(Chunk& chunk) {
    if (chunk.chunk != nullptr) Mix_FreeChunk(chunk.chunk);  // QuickLoad chunks do not free our bytes
    chunk.chunk = nullptr;
    chunk.bytes.clear();
    chunk.bytes.shrink_to_fit();
}

// A cached entry counts only if the clip's sample pointer and size still match. Returns null for
// an empty clip, a channel count or rate below 1, or a failed conversion; failures are not cached,
// so the next Start tries again.
Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks.find(&clip);
    if (it != chunks.end()) {
        if (it->second.source == clip.pcm.data() && it->second.sourceSize == clip.pcm.size())
            return it->second.chunk;
        Forget(clip);  // another clip now lives at this address
    }
    if (clip.pcm.empty() || clip.channels < 1 || clip.sampleRate < 1) return nullptr;
    Chunk chunk;
    chunk.source = clip.pcm.data();
    chunk.sourceSize = clip.pcm.size();
    const size_t bytes = clip.pcm.size() * sizeof(int16_t);
    SDL_AudioCVT cvt;
    int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                                 deviceFormat, static_cast<Uint8>(deviceChannels), deviceRate);
    if (need < 0) {
        Debug::LogOnce("audio.convert." + clip.name,
                       "AUDIO: cannot convert clip '" + clip.name + "' for the device: " + SDL_GetError());
        return nullptr;
    }
    // Zero means the clip already has the device's format. It is still copied, so the chunk points
    // into memory this backend owns.
    if (need == 0) {
        chunk.bytes.assign(reinterpret_cast<const uint8_t*>(clip.pcm.data()),
                           reinterpret_cast<const uint8_t*>(clip.pcm.data()) + bytes);
    } else {
        // SDL converts in place and needs len_mult times the input as room to work in; len_cvt is
        // the final length. For example, 44,100 mono samples are 88,200 bytes and become 176,400
        // as stereo at the same rate.
        chunk.bytes.resize(bytes * static_cast<size_t>(cvt.len_mult));
        std::memcpy(chunk.bytes.data(), clip.pcm.data(), bytes);
        cvt.buf = chunk.bytes.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Debug::LogOnce("audio.convert." + clip.name, "AUDIO: cannot convert clip '" + clip.name +
                                                             "' for the device: " + SDL_GetError());
            return nullptr;
        }
        chunk.bytes.resize(static_cast<size_t>(cvt.len_cvt));
    }
    // Comes after the last resize, because the chunk keeps this raw pointer and a reallocation
    // would leave it dangling.
    chunk.chunk = Mix_QuickLoad_RAW(chunk.bytes.data(), static_cast<Uint32>(chunk.bytes.size()));
    if (chunk.chunk == nullptr) return nullptr;
    Mix_Chunk* result = chunk.chunk;
    chunks[&clip] = std::move(chunk);  // the vector's heap buffer moves with it, the pointer stays valid
    return result;
}

bool SdlMixerBackend::Start(int channel, const AudioClip& clip, float volume, bool loop) {
    if (channel < 0 || channel >= static_cast<int>(playingClip.size())) return false;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr) return false;
    SetVolume(channel, volume);  // before it starts, so it never blips at full volume
    // -1 repeats until halted, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Debug::LogOnce("audio.play", std::string("AUDIO: could not play a sound: ") + Mix_GetError());
        return false;
    }
    // Playing a channel clears its paused state, so a sound started during a pause has to be
    // paused again.
    if (paused) Mix_Pause(channel);
    // Stays set after the sound ends by itself, until the next Start or Halt; halting a finished
    // channel does no harm.
    playingClip[static_cast<size_t>(channel)] = &clip;
    return true;
}

void SdlMixerBackend::Halt(int channel) {
    // SDL_mixer takes channel -1 as all channels, so a negative number must not get through.
    if (channel < 0 || channel >= static_cast<int>(playingClip.size())) return;
    Mix_HaltChannel(channel);
    playingClip[static_cast<size_t>(channel)] = nullptr;
}

bool SdlMixerBackend::IsPlaying(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(playingClip.size())) return false;
    // Paused channels count as playing, so a pause does not make sounds look finished.
    return Mix_Playing(channel) != 0;
}

void SdlMixerBackend::SetVolume(int channel, float volume) {
    if (channel < 0 || channel >= static_cast<int>(playingClip.size())) return;
    Mix_Volume(channel, MasterBus::VoiceSteps(volume));
}

void SdlMixerBackend::SetPaused(bool paused) {
    this->paused = paused;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void SdlMixerBackend::Forget(const AudioClip& clip) {
    auto it = chunks.find(&clip);
    if (it == chunks.end()) return;
    for (size_t ch = 0; ch < playingClip.size(); ++ch) {
        // Halt also clears the entry, so no channel keeps a pointer to the forgotten clip.
        if (playingClip[ch] == &clip) Halt(static_cast<int>(ch));
    }
    FreeChunk(it->second);
    chunks.erase(it);
}

bool SdlMixerBackend::CanTap() const {
    return deviceFormat == AUDIO_S16SYS && deviceChannels == 2 && deviceRate == DEVICE_RATE;
}

std::string SdlMixerBackend::FormatName() const {
    const int bits = SDL_AUDIO_BITSIZE(deviceFormat);
    return std::to_string(bits) + "-bit " +
           (deviceChannels == 2 ? std::string("stereo") : std::to_string(deviceChannels) + "-channel") +
           " at " + std::to_string(deviceRate) + " Hz";
}

void SdlMixerBackend::PostMix(void* self, uint8_t* stream, int bytes) {
    // the audio thread: shape the sum, then copy it for the recording if there is one
    auto* backend = static_cast<SdlMixerBackend*>(self);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    // The bus works on 16-bit samples, so a device with another format gets the mix without it.
    // The gain is read once a buffer, and a change is heard from the next one.
    if (backend->CanTap())
        MasterBus(backend->masterGain.load()).Process(samples, static_cast<size_t>(bytes) / 2);
    if (!backend->tapping.load()) return;
    std::lock_guard<std::mutex> lock(backend->tapMutex);
    backend->tapped.insert(backend->tapped.end(), samples, samples + bytes / 2);
}

// Only the swap holds the lock, so the audio thread does not wait for the file. Clearing keeps the
// capacity, and the two vectors trade places each time. Halving turns stereo samples into frames:
// 2,048 samples are 1,024 frames.
void SdlMixerBackend::DrainTap() {
    {
        std::lock_guard<std::mutex> lock(tapMutex);
        draining.swap(tapped);
    }
    if (tap != nullptr) tap->Write(draining.data(), draining.size() / 2);
    draining.clear();
}

void SdlMixerBackend::Advance(float) {
    if (tap != nullptr) DrainTap();
}

void SdlMixerBackend::Tap(WavWriter* out) {
    if (tap == out) return;
    if (tap != nullptr) {
        // Stop, wait, drain, then switch: this way the tail of the old recording reaches the old
        // writer and not the new one.
        tapping.store(false);
        // setting the same hook again takes SDL_mixer's lock: the audio thread is out of the
        // callback once it returns
        Mix_SetPostMix(&SdlMixerBackend::PostMix, this);
        DrainTap();
    }
    tap = out;
    tapping.store(tap != nullptr);
}

}  // namespace engine
