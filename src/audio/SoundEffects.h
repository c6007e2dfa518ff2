#pragma once
// The game's sound effects and loops, made by the synthesiser: one recipe per clip name. The
// background tune is made by MusicComposer.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace reefbite {

class SoundEffects {
public:
    /// Every effect and loop the game plays, by clip name (the music is not among them).
    static const std::vector<std::string_view>& Names();
    /// Names of the clips made to loop (they join seamlessly end to start).
    static const std::vector<std::string_view>& LoopNames();
    /// Length in samples of the clip Make would give at `sampleRate`, without making it (0: unknown).
    static size_t Frames(std::string_view name, int sampleRate);
    /// Synthesises one clip at `sampleRate` (mono). An unknown name gives an empty clip.
    static engine::AudioClip Make(std::string_view name, int sampleRate);
};

}  // namespace reefbite
