#pragma once
// One problem found in a level file, a catalogue or a spawn table: which file, where in it, and what
// is wrong, worded so a level designer knows what to fix.
#include <string>
#include <vector>

namespace reefbite {

struct LevelError {
    std::string file;
    /// JSON path of the offending value, e.g. "layers[2].enemies[0].point"; empty for the whole file.
    std::string path;
    std::string reason;

    /// "file: path: reason" (or "file: reason" when the path is empty).
    std::string ToString() const;
};

/// Every error on its own line, in order.
std::string FormatErrors(const std::vector<LevelError>& errors);

}  // namespace reefbite
