#pragma once
// Every asset file is read through here (SDL_RWops underneath, so the same code reads Android's
// packaged assets). Paths are relative to the asset root, e.g. "levels/catalogue.json".
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Assets {
public:
    /// The asset root: REEFBITE_ASSETS if set, else "assets" beside the executable, else the installed
    /// data folder under the executable's prefix, else the source tree's (builds that have one).
    static const std::string& Root();
    static void SetRoot(const std::string& root);
    /// Called once with argv[0] so the root beside the executable can be found.
    static void SetExecutablePath(const std::string& argv0);
    static std::string Path(const std::string& relative);
    static bool Exists(const std::string& relative);
    static std::optional<std::string> ReadText(const std::string& relative);
    static std::optional<std::vector<unsigned char>> ReadBytes(const std::string& relative);
    /// Reads a file outside the asset root (level files given on the command line) the same way.
    static std::optional<std::string> ReadFile(const std::string& path);
    /// Reads a file of at most `maxBytes`; nullopt with the reason in `why` (when given) when it is
    /// missing, unreadable, not a regular file (a folder, a device) or larger.
    static std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes, std::string* why);
    /// Largest file the readers above take when no other limit is given.
    static constexpr size_t MAX_FILE_BYTES = size_t{256} << 20;
};

}  // namespace engine
