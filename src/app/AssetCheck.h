#pragma once
// The start-up check of the game's data folder: a missing or damaged folder stops the game with a
// message naming the folder and the file, rather than opening on an empty screen.
#include <string>

namespace reefbite {

class AssetCheck {
public:
    /// Empty when the folder at `root` holds every file the game cannot start without, each readable
    /// and whole (data files parse, fonts are fonts); else what is wrong, naming the file.
    static std::string Problem(const std::string& root);
};

}  // namespace reefbite
