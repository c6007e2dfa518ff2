#pragma once
// Where the game keeps its progress when no --data-dir is given, after the XDG base-directory rules:
// $XDG_DATA_HOME/reefbite when XDG_DATA_HOME is an absolute path (a relative one is ignored, as the
// rules ask), else $HOME/.local/share/reefbite, else the home folder of the user's account. With no
// usable home at all the folder is .reefbite in the current folder, and the note says so.
#include <string>

namespace reefbite {

struct DataFolder {
    /// The folder.
    std::string path;
    /// Set when the folder is not where a player would look for it (no usable home): one line for
    /// stderr that names the folder.
    std::string note;

    /// The default folder, from the environment and the user's account.
    static DataFolder Default();
    /// Why `folder` cannot hold the save, or empty.
    static std::string Problem(const std::string& folder);
};

}  // namespace reefbite
