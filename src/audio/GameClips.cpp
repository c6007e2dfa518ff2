#include "audio/GameClips.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "audio/MusicComposer.h"
#include "audio/SoundEffects.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"

namespace reefbite {

std::vector<std::string_view> GameClips::Names() {
    std::vector<std::string_view> names = SoundEffects::Names();
    names.push_back(MUSIC);
    return names;
}

void GameClips::Synthesize(engine::AudioClipLibrary& library, int sampleRate, int musicSampleRate) {
    const auto start = std::chrono::steady_clock::now();
    for (std::string_view name : SoundEffects::Names()) library.Add(SoundEffects::Make(name, sampleRate));
    const auto effectsDone = std::chrono::steady_clock::now();
    library.Add(MusicComposer::Make(std::string(MUSIC), musicSampleRate > 0 ? musicSampleRate : sampleRate));
    const auto end = std::chrono::steady_clock::now();
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    char line[160];
    std::snprintf(line, sizeof line, "AUDIO: synthesised %zu clips in %.0f ms (effects %.0f ms, music %.0f ms)",
                  SoundEffects::Names().size() + 1, ms(end - start), ms(effectsDone - start), ms(end - effectsDone));
    engine::Debug::Log(line);
}

}  // namespace reefbite
