#pragma once
// One problem found in a level file, a catalogue or a spawn table: which file, where in it, and what
// is wrong, worded so a level designer knows what to fix. The engine's JSON reader makes them.
#include <string>
#include <vector>

#include "engine/json/JsonReader.h"

namespace reefbite {

using LevelError = engine::JsonError;

/// Every error on its own line, in order (the first hundred, then how many more).
inline std::string FormatErrors(const std::vector<LevelError>& errors) {
    return engine::FormatJsonErrors(errors);
}

}  // namespace reefbite
