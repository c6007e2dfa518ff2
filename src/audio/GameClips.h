#pragma once
// The game's own clips: the effects and loops of SoundEffects and the background tune of
// MusicComposer, all synthesised (nothing is loaded from files).
#include <string_view>
#include <vector>

namespace engine {
class AudioClipLibrary;
}

namespace reefbite {

class GameClips {
public:
    /// Name of the background tune.
    static constexpr std::string_view MUSIC = "backgroundMusic";

    /// Every clip Synthesize makes, by name (the effects, then the music).
    static std::vector<std::string_view> Names();

    /// Synthesises every game clip at `sampleRate` (the music too, unless musicSampleRate is given)
    /// into `library`, replacing clips of the same names. Logs how long it took.
    static void Synthesize(engine::AudioClipLibrary& library, int sampleRate = 44100, int musicSampleRate = 0);
};

}  // namespace reefbite
