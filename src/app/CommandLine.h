#pragma once
// The game's command line. Parse() never exits: it returns the options or the reason they are bad,
// and main prints the usage and exits 2.
#include <optional>
#include <string>

namespace reefbite {

struct CommandLine {
    bool headless = false;
    /// --level-file gets every check of levelcheck. Only in-process test worlds turn this off, to play
    /// partial fixture levels (a move level without fish spawners, to watch one item alone); the
    /// command line has no way to.
    bool checkLevelFile = true;
    /// Longest run --seconds accepts: a day of frames.
    static constexpr double MAX_SECONDS = 86400;
    /// Widest and tallest --size: 4K either way up; the picture of 4096x4096 stays under 200 MB.
    static constexpr int MAX_SIDE = 4096;

    double seconds = -1;  // headless: run this long, then quit; < 0: until quit
    std::string dataDir;  // default: DataFolder::Default()
    std::optional<unsigned long long> seed;
    bool verbose = false;
    bool offline = false;
    int width = 540, height = 960;
    std::optional<int> level;
    std::string levelFile;
    std::string mode;  // "normal" | "survival" | "gentle" (the normal mode, gentle) | "" (saved)
    std::string script;
    std::string dump;
    std::string screenshot;
    /// Everything the mixer plays, written to this WAV file as it is heard (headless: mixed in step
    /// with the frames, so the same run records the same samples).
    std::string recordAudio;
    std::string gallery;
    bool adsPanel = false;
    /// The autoplay bot plays the level through the player's input; headless runs end a second
    /// after the level is won or lost.
    bool autoplay = false;
    /// How well the bot plays: "novice", "casual" (the default) or "expert"; "greedy" and "idle"
    /// are the difficulty report's baselines.
    std::string skill = "casual";
    /// Open on the main home even when --level or --level-file would start the level at once.
    bool home = false;
    /// Open on the loading scene even headless or with a level to play (a window opens on it anyway).
    bool loading = false;
    /// The settings carry a button to the remote-configuration debug panel (debug builds always do).
    bool remoteDebug = false;
    /// A phone's covered edges to simulate, in pixels: the notch at the top, the gesture bar at the
    /// bottom, and the sides.
    float safeTop = 0, safeBottom = 0, safeLeft = 0, safeRight = 0;
    /// --help: print the usage and exit 0.
    bool help = false;

    /// Parses argv; on failure returns nullopt and fills `error`.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
    /// The data directory the game uses when none is given (DataFolder::Default()).
    static std::string DefaultDataDir();
};

}  // namespace reefbite
