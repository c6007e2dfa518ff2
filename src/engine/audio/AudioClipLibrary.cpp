#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

AudioClipLibrary::~AudioClipLibrary() { Clear(); }

const AudioClip* AudioClipLibrary::Add(AudioClip clip) {
    auto it = clips.find(clip.name);
    if (it != clips.end()) {
        Mixer::Get().Forget(it->second.get());
        *it->second = std::move(clip);  // same address: sources holding the old clip now hold the new one
        return it->second.get();
    }
    std::string name = clip.name;
    auto stored = std::make_unique<AudioClip>(std::move(clip));
    const AudioClip* result = stored.get();
    clips.emplace(std::move(name), std::move(stored));
    return result;
}

const AudioClip* AudioClipLibrary::Get(std::string_view name) const {
    auto it = clips.find(name);
    if (it != clips.end()) return it->second.get();
    Debug::LogOnce("audio.clip." + std::string(name),
                   "AUDIO: there is no clip named '" + std::string(name) + "'; the sound is skipped");
    return nullptr;
}

std::vector<std::string> AudioClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips.size());
    for (const auto& [name, clip] : clips) names.push_back(name);
    return names;
}

void AudioClipLibrary::Clear() {
    for (const auto& [name, clip] : clips) Mixer::Get().Forget(clip.get());
    clips.clear();
}

}  // namespace engine
