#pragma once
// Why a run ended in a loss: the cause the lose screen names in one line and the state dump records.
// The first cause of a run is the one told (a fish that is caught and then starves was eaten).
#include <string_view>

namespace reefbite {

enum class LoseReason { None = 0, Eaten, Starved, Bomb, Poison, Shrunk };

/// The dump's name of a reason: "eaten", "starved", "bomb", "poison", "decrease"; empty for None.
std::string_view LoseReasonName(LoseReason reason);
/// The lose screen's line for a reason ("Eaten by a bigger fish"); a general line for None.
std::string_view LoseReasonLine(LoseReason reason);

}  // namespace reefbite
