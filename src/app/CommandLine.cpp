#include "app/CommandLine.h"

#include "app/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace reefbite {
namespace {

bool ParseInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

/// A finite number written out in full: "inf", "nan" and values beyond a double are refused.
bool ParseDouble(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

/// Why a file cannot be written at `path` at the end of the run, or empty. What only the write itself
/// can find (a full disk) is said when it happens.
std::string OutputProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "it is a folder";
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::exists(folder, ec)) return "the folder " + folder.string() + " does not exist";
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    const bool exists = fs::exists(path, ec);
    if (::access(exists ? path.c_str() : folder.c_str(), W_OK) != 0) return std::strerror(errno);
    return {};
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: reefbite [options]\n"
           "  --headless            no window, no sound device, frames of 1/60 s\n"
           "  --seconds N           headless: run N seconds of frames, then quit\n"
           "  --data-dir DIR        where the store and logs live (default: $XDG_DATA_HOME/reefbite)\n"
           "  --level N             start level N (0 is the first) at once, as a player who reached it\n"
           "  --level-file F        play this level file in place of the catalogue's template\n"
           "  --mode normal|survival|gentle\n"
           "  --seed S              seed the random source\n"
           "  --offline             the network counts as unreachable\n"
           "  --verbose             write the debug log\n"
           "  --size WxH            window size (default 540x960)\n"
           "  --script F            timed input (JSON)\n"
           "  --dump F              write the game state as JSON at the end\n"
           "  --screenshot F        render the last frame to a PNG\n"
           "  --record-audio F      record what the player hears into a WAV file (headless too)\n"
           "  --gallery F           render every skin, hat, item and effect on one sheet, then quit\n"
           "  --home                open on the main home even with --level or --level-file\n"
           "  --ads-panel           show the ad test panel\n"
           "  --autoplay            the bot plays the level (headless: stops once it is won or lost)\n"
           "  --skill novice|casual|expert   how well the bot plays (default casual)\n"
           "  --loading             open on the loading screen even headless or with --level\n"
           "  --safe-area T,B[,L,R] simulate a phone's covered edges in pixels (notch at the top,\n"
           "                        gesture bar at the bottom): screens keep their controls clear\n"
           "  --remote-debug        the settings get a button to the remote-config debug panel\n"
           "  --help                print this and exit\n"
           "reefbite --version      print the version\n";
}

std::string CommandLine::DefaultDataDir() {
    return DataFolder::Default().path;
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    c.dataDir = DefaultDataDir();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // A file to read or write: an empty name would quietly mean "none".
        auto file = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) error = a + " wants a file name";
            return !out.empty();
        };
        std::string v;
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--verbose") {
            c.verbose = true;
        } else if (a == "--offline") {
            c.offline = true;
        } else if (a == "--ads-panel") {
            c.adsPanel = true;
        } else if (a == "--home") {
            c.home = true;
        } else if (a == "--autoplay") {
            c.autoplay = true;
        } else if (a == "--skill") {
            if (!value(c.skill)) return std::nullopt;
        } else if (a == "--loading") {
            c.loading = true;
        } else if (a == "--remote-debug") {
            c.remoteDebug = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            float* edges[4] = {&c.safeTop, &c.safeBottom, &c.safeLeft, &c.safeRight};
            size_t at = 0;
            int n = 0;
            bool ok = true;
            while (ok) {
                const size_t comma = v.find(',', at);
                const std::string part =
                    v.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                double px = 0;
                ok = n < 4 && ParseDouble(part, px) && px >= 0 && px <= 4096;
                if (ok) *edges[n++] = static_cast<float>(px);
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
            if (!ok || (n != 2 && n != 4)) {
                error = "--safe-area wants TOP,BOTTOM or TOP,BOTTOM,LEFT,RIGHT in pixels (0 to 4096), not '" +
                        v + "'";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, c.seconds) || c.seconds < 0 || c.seconds > MAX_SECONDS) {
                error = "--seconds wants a number of seconds from 0 to " +
                        std::to_string(static_cast<int>(MAX_SECONDS)) + ", not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(c.dataDir)) return std::nullopt;
            std::error_code ec;
            if (c.dataDir.empty() ||
                (std::filesystem::exists(c.dataDir, ec) && !std::filesystem::is_directory(c.dataDir, ec))) {
                error = "--data-dir wants a directory" +
                        (c.dataDir.empty() ? "" : "; " + c.dataDir + " is a file");
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            long long s;
            if (!ParseInt(v, s) || s < 0) {
                error = "--seed wants a whole number >= 0, not '" + v + "'";
                return std::nullopt;
            }
            c.seed = static_cast<unsigned long long>(s);
        } else if (a == "--level") {
            if (!value(v)) return std::nullopt;
            long long n;
            if (!ParseInt(v, n) || n < 0 || n > 1000000) {
                error = "--level wants a level number from 0 (the first) to 1000000, not '" + v + "'";
                return std::nullopt;
            }
            c.level = static_cast<int>(n);
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
                w < 100 || h < 100 || w > MAX_SIDE || h > MAX_SIDE) {
                error =
                    "--size wants WxH in pixels (100 to " + std::to_string(MAX_SIDE) + "), not '" + v + "'";
                return std::nullopt;
            }
            c.width = static_cast<int>(w);
            c.height = static_cast<int>(h);
        } else if (a == "--mode") {
            if (!value(c.mode)) return std::nullopt;
            if (c.mode != "normal" && c.mode != "survival" && c.mode != "gentle") {
                error = "--mode wants normal, survival or gentle, not '" + c.mode + "'";
                return std::nullopt;
            }
        } else if (a == "--level-file") {
            if (!file(c.levelFile)) return std::nullopt;
        } else if (a == "--script") {
            if (!file(c.script)) return std::nullopt;
        } else if (a == "--dump") {
            if (!file(c.dump)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!file(c.screenshot)) return std::nullopt;
        } else if (a == "--record-audio") {
            if (!file(c.recordAudio)) return std::nullopt;
        } else if (a == "--gallery") {
            if (!file(c.gallery)) return std::nullopt;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Files written at the end are checked now, so a long run is not wasted on a path that cannot take them.
    for (const auto& [flag, path] :
         {std::pair{"--dump", &c.dump}, std::pair{"--screenshot", &c.screenshot},
          std::pair{"--record-audio", &c.recordAudio}, std::pair{"--gallery", &c.gallery}}) {
        if (path->empty()) continue;
        if (const std::string why = OutputProblem(*path); !why.empty()) {
            error = std::string(flag) + ": cannot write " + *path + ": " + why;
            return std::nullopt;
        }
    }
    return c;
}

}  // namespace reefbite
