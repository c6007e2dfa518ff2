#pragma once
// The game's clips by name. Synthesize makes all of them at start-up (the effects, the two loops,
// the button click and the background tune); nothing is loaded from files.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
public:
    /// Name of the background tune.
    static constexpr std::string_view MUSIC = "backgroundMusic";

    AudioClipLibrary() = default;
    /// Frees the clips after telling the mixer to let go of them.
    ~AudioClipLibrary();
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

    /// Every clip Synthesize makes, by name.
    static std::vector<std::string_view> GameClipNames();

    /// Synthesises every game clip at `sampleRate` (the music too, unless musicSampleRate is given)
    /// and adds them, replacing clips of the same names. Logs how long it took.
    void Synthesize(int sampleRate = 44100, int musicSampleRate = 0);
    /// Adds a clip under its name (replacing, and forgetting, an older one); returns the stored clip.
    const AudioClip* Add(AudioClip clip);
    /// The clip of that name, or nullptr (logged once per name) when there is none.
    const AudioClip* Get(std::string_view name) const;
    bool Has(std::string_view name) const { return clips.find(name) != clips.end(); }
    /// Names of all clips, sorted.
    std::vector<std::string> Names() const;
    size_t Count() const { return clips.size(); }
    /// Removes every clip (the mixer stops them first).
    void Clear();

private:
    // unique_ptr: clip addresses stay put as the map grows, sources and voices hold them
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
};

}  // namespace engine
