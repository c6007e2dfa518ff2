/*
 * Puts the game's synthesised clips into an AudioClipLibrary as lengths only, as lengths plus
 * queued jobs, or fully rendered before returning. The first two share one placeholder builder,
 * whose channel and frame counts must agree with what the synthesis yields. No state is kept here,
 * and each path takes the effects before the tune.
 */
#include "audio/GameClips.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "audio/MusicComposer.h"
#include "audio/SoundEffects.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"

namespace reefbite {

std::vector<std::string_view> GameClips::Names() {
    std::vector<std::string_view> names = SoundEffects::Names();
    names.push_back(MUSIC);
    return names;
}

namespace {

engine::AudioClip Declared(std::string_view name, int sampleRate) {
    engine::AudioClip clip;
    clip.name = std::string(name);
    clip.sampleRate = sampleRate;
    if (name == GameClips::MUSIC) {
        // MusicComposer writes interleaved left and right samples, so pcm ends up with twice as
        // many entries as the frames counted here.
        clip.channels = 2;
        clip.pendingFrames = MusicComposer::Frames(sampleRate);
    } else {
        clip.channels = 1;
        clip.pendingFrames = SoundEffects::Frames(name, sampleRate);
    }
    return clip;
}

}  // namespace

void GameClips::Declare(engine::AudioClipLibrary& library, int sampleRate) {
    for (std::string_view name : Names()) library.Add(Declared(name, sampleRate));
}

void GameClips::MakeInBackground(engine::AudioClipLibrary& library, int sampleRate) {
    // Has is tested first so Get is reached only for names the library holds; a clip that was
    // merely declared still counts as not made.
    auto made = [&](std::string_view name) { return library.Has(name) && library.Get(name)->audible(); };
    for (std::string_view name : SoundEffects::Names())
        if (!made(name))
            library.AddLater(Declared(name, sampleRate),
                             [name, sampleRate] { return SoundEffects::Make(name, sampleRate).pcm; });
    // The job captures by value because it can run after this call has returned; a reference to
    // sampleRate would dangle.
    if (!made(MUSIC))
        library.AddLater(Declared(MUSIC, sampleRate),
                         [sampleRate] { return MusicComposer::Make(std::string(MUSIC), sampleRate).pcm; });
}

void GameClips::Synthesize(engine::AudioClipLibrary& library, int sampleRate, int musicSampleRate) {
    const auto start = std::chrono::steady_clock::now();
    for (std::string_view name : SoundEffects::Names()) library.Add(SoundEffects::Make(name, sampleRate));
    const auto effectsDone = std::chrono::steady_clock::now();
    // Zero or a negative musicSampleRate falls back to sampleRate: 44100 with 22050 renders the
    // tune at 22050, 44100 with 0 at 44100.
    library.Add(MusicComposer::Make(std::string(MUSIC), musicSampleRate > 0 ? musicSampleRate : sampleRate));
    const auto end = std::chrono::steady_clock::now();
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    char line[160];
    std::snprintf(
        line, sizeof line, "AUDIO: synthesised %zu clips in %.0f ms (effects %.0f ms, music %.0f ms)",
        SoundEffects::Names().size() + 1, ms(end - start), ms(effectsDone - start), ms(end - effectsDone));
    engine::Debug::Log(line);
}

}  // namespace reefbite
