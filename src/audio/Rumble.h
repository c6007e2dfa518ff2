#pragma once
// The game's short vibrations, felt beside its sounds: a light tick when the fish bites, a firmer one
// when it is hit, a longer one for a win and the longest for a loss. Only while the player keeps
// vibration on and the device can vibrate (engine::Haptics); otherwise nothing happens.

namespace reefbite {

class Rumble {
public:
    enum class Kind { Bite, Hit, Win, Loss };
    struct Pulse {
        float seconds;
        float strength;
    };
    /// The pulse each kind plays.
    static Pulse PulseOf(Kind kind);
    /// Plays the pulse of `kind` when vibration is on and the device can give it; true when it did.
    static bool Play(Kind kind);
};

}  // namespace reefbite
