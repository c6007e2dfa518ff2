#pragma once
// One problem found in a level file, a catalogue or a spawn table: which file, where in it, and what
// is wrong, worded so a level designer knows what to fix. The engine's JSON reader makes them.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/json/JsonReader.h"

namespace reefbite {

using LevelError = engine::JsonError;

/// Every error on its own line, in order (the first hundred, then how many more).
inline std::string FormatErrors(const std::vector<LevelError>& errors) {
    return engine::FormatJsonErrors(errors);
}

/// A number as a level designer writes it: at most two decimals, no trailing zeros ("1.5", "-2", "0").
inline std::string FormatNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace reefbite
