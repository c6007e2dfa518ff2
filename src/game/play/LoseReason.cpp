/*
 * Turns a loss cause into fixed text through two separate switches, so a new cause needs a case in
 * both.
 */
#include "game/play/LoseReason.h"

namespace reefbite {

std::string_view LoseReasonName(LoseReason reason) {
    switch (reason) {
        case LoseReason::Eaten:
            return "eaten";
        case LoseReason::Starved:
            return "starved";
        case LoseReason::Bomb:
            return "bomb";
        case LoseReason::Poison:
            return "poison";
        case LoseReason::Shrunk:
            return "decrease";
        case LoseReason::None:
            break;
    }
    // None breaks out to here, as would a value without a case; every returned view is of a string
    // literal, so it stays valid for the whole run.
    return "";
}

std::string_view LoseReasonLine(LoseReason reason) {
    switch (reason) {
        case LoseReason::Eaten:
            return "Eaten by a bigger fish";
        case LoseReason::Starved:
            return "Starved";
        case LoseReason::Bomb:
            return "Caught by a bomb";
        case LoseReason::Poison:
            return "Poisoned";
        case LoseReason::Shrunk:
            return "Shrunk to nothing";
        case LoseReason::None:
            break;
    }
    // Unlike the name above, the fallback here is not empty.
    return "Your fish didn't make it!";
}

}  // namespace reefbite
