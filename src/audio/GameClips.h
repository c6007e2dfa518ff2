#pragma once
// The game's own clips: the effects and loops of SoundEffects and the background tune of
// MusicComposer, all synthesised (nothing is loaded from files). Every clip's length is known without
// making it, so a run that plays no sound (headless) only declares them, and a windowed run makes them
// on a worker thread while the game starts: the short effects first, the tune last.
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

    /// Adds every game clip by its length alone (no samples): the headless mixer times them exactly as
    /// it would the synthesised ones.
    static void Declare(engine::AudioClipLibrary& library, int sampleRate = 44100);
    /// Queues the synthesis of every game clip the library holds no samples of on the library's worker,
    /// adding the ones it lacks by their length at once. Clips already made are left as they are.
    static void MakeInBackground(engine::AudioClipLibrary& library, int sampleRate = 44100);

    /// Synthesises every game clip at `sampleRate` (the music too, unless musicSampleRate is given)
    /// into `library`, replacing clips of the same names. Logs how long it took.
    static void Synthesize(engine::AudioClipLibrary& library, int sampleRate = 44100,
                           int musicSampleRate = 0);
};

}  // namespace reefbite
