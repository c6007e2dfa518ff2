/*
 * Looks up a fixed length and strength for the kind, then hands them to the current haptics
 * device.
 */
#include "audio/Rumble.h"

#include "data/Choices.h"
#include "engine/platform/Haptics.h"

namespace reefbite {

Rumble::Pulse Rumble::PulseOf(Kind kind) {
    switch (kind) {
        case Kind::Bite:
            return {0.03f, 0.35f};
        case Kind::Hit:
            return {0.08f, 0.7f};
        case Kind::Win:
            return {0.12f, 0.5f};
        case Kind::Loss:
            return {0.25f, 0.8f};
    }
    // Reached only by a value outside the enum; without a default label, compilers can warn about
    // an unhandled new kind.
    return {0, 0};
}

bool Rumble::Play(Kind kind) {
    engine::Haptics& haptics = engine::Haptics::Current();
    if (!Choices::GetVibration() || !haptics.CanVibrate()) return false;
    const Pulse p = PulseOf(kind);
    haptics.Vibrate(p.seconds, p.strength);
    return true;
}

}  // namespace reefbite
