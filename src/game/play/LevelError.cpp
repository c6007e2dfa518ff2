/*
 * Turns level problems into text, one line per error, leaving out the place within the file when
 * it is empty.
 */
#include "game/play/LevelError.h"

namespace reefbite {

std::string LevelError::ToString() const {
    if (path.empty()) return file + ": " + reason;
    return file + ": " + path + ": " + reason;
}

std::string FormatErrors(const std::vector<LevelError>& errors) {
    std::string out;
    for (const LevelError& e : errors) {
        out += e.ToString();
        out += '\n';
    }
    return out;
}

}  // namespace reefbite
