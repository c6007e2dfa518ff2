#pragma once
// Clips by name, kept at fixed addresses so that sources and voices can hold them while the library
// grows. The mixer is told to let go of a clip before the library replaces or frees it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
public:
    AudioClipLibrary() = default;
    /// Frees the clips after telling the mixer to let go of them.
    ~AudioClipLibrary();
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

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
