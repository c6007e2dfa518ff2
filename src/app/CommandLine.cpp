#include "app/CommandLine.h"

#include "app/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>
#include <vector>

// The command line is one table: each flag's name, what follows it, its line of the usage, and what it
// sets. Parse looks a flag up in the table and hands it its value; Usage prints the table. A value that
// will not do comes back as what the flag wants, and Parse puts the flag's name before it, so every
// message names its flag.
namespace reefbite {
namespace {

// from_chars skips no spaces and takes no plus sign, and the end-pointer test refuses a tail:
// "12x" fails although 12 was read. Empty and overflowing text fail too. `out` means nothing after
// a false return.
bool ParseInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

/// A finite number written out in full: "inf", "nan" and values beyond a double are refused.
bool ParseDouble(const std::string& s, double& out) {
    // from_chars itself accepts "inf" and "nan", so isfinite is what refuses them; 1e999 already
    // fails as out of range.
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
    // A bare name such as "out.png" has no parent part, so the current directory is the folder to
    // test.
    if (folder.empty()) folder = ".";
    if (!fs::exists(folder, ec)) return "the folder " + folder.string() + " does not exist";
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    // An existing file has to be writable itself; a new one needs write permission on its folder.
    const bool exists = fs::exists(path, ec);
    if (::access(exists ? path.c_str() : folder.c_str(), W_OK) != 0) return std::strerror(errno);
    return {};
}

/// " wants <what>, not '<value>'": the problem of a value that is not of the flag's kind.
std::string Wants(const std::string& what, const std::string& value) {
    return " wants " + what + ", not '" + value + "'";
}

/// What follows a flag and where it goes. `read` stores the value (empty for a switch) in the options
/// and returns what is wrong with it, said after the flag's name, or nothing.
struct Argument {
    bool takesValue = true;
    std::function<std::string(CommandLine&, const std::string&)> read;
    /// A file written at the end of the run: checked once every flag is read, so a long run is not
    /// wasted on a path that cannot take it.
    std::string CommandLine::*output = nullptr;
};

struct Flag {
    std::string_view name;
    /// What follows the flag in the usage ("N", "WxH"); empty for a switch.
    std::string_view shape;
    /// The flag's usage line; a line break continues it under the first.
    std::string_view help;
    Argument argument;
    /// A second, short name ("-h"), not shown in the usage.
    std::string_view alias = {};
};

// --- the kinds of argument ---

Argument Switch(bool CommandLine::*field) {
    return {false, [field](CommandLine& c, const std::string&) {
                c.*field = true;
                return std::string();
            }};
}

/// Any text: what reads the option checks it (the game session refuses a skill the bot lacks).
Argument Text(std::string CommandLine::*field) {
    return {true, [field](CommandLine& c, const std::string& v) {
                c.*field = v;
                return std::string();
            }};
}

/// A file to read or write: an empty name would quietly mean "none".
Argument FileName(std::string CommandLine::*field) {
    return {true, [field](CommandLine& c, const std::string& v) {
                c.*field = v;
                return v.empty() ? std::string(" wants a file name") : std::string();
            }};
}

Argument FileToWrite(std::string CommandLine::*field) {
    Argument a = FileName(field);
    a.output = field;
    return a;
}

Argument Folder(std::string CommandLine::*field) {
    return {true, [field](CommandLine& c, const std::string& v) {
                c.*field = v;
                std::error_code ec;
                if (v.empty()) return std::string(" wants a directory");
                if (std::filesystem::exists(v, ec) && !std::filesystem::is_directory(v, ec))
                    return " wants a directory; " + v + " is a file";
                return std::string();
            }};
}

/// One of a few words; the message lists them ("normal, survival or gentle").
Argument OneOf(std::string CommandLine::*field, std::vector<std::string> words) {
    return {true, [field, words = std::move(words)](CommandLine& c, const std::string& v) {
                c.*field = v;
                for (const std::string& w : words)
                    if (v == w) return std::string();
                std::string list;
                for (size_t i = 0; i < words.size(); ++i)
                    list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
                return Wants(list, v);
            }};
}

/// A whole number from `lo` to `hi`, written in decimal.
Argument WholeNumber(long long lo, long long hi, std::string what,
                     std::function<void(CommandLine&, long long)> set) {
    return {true,
            [lo, hi, what = std::move(what), set = std::move(set)](CommandLine& c, const std::string& v) {
                long long n = 0;
                if (!ParseInt(v, n) || n < lo || n > hi) return Wants(what, v);
                set(c, n);
                return std::string();
            }};
}

/// A finite number from `lo` to `hi`.
Argument Number(double lo, double hi, std::string what, double CommandLine::*field) {
    return {true, [lo, hi, what = std::move(what), field](CommandLine& c, const std::string& v) {
                double x = 0;
                if (!ParseDouble(v, x) || x < lo || x > hi) return Wants(what, v);
                c.*field = x;
                return std::string();
            }};
}

/// WxH in whole pixels, each side from 100 to CommandLine::MAX_SIDE.
Argument WindowSize() {
    return {true, [](CommandLine& c, const std::string& v) {
                const auto x = v.find('x');
                long long w = 0, h = 0;
                if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
                    w < 100 || h < 100 || w > CommandLine::MAX_SIDE || h > CommandLine::MAX_SIDE)
                    return Wants("WxH in pixels (100 to " + std::to_string(CommandLine::MAX_SIDE) + ")", v);
                c.width = static_cast<int>(w);
                c.height = static_cast<int>(h);
                return std::string();
            }};
}

/// TOP,BOTTOM or TOP,BOTTOM,LEFT,RIGHT in pixels; the sides left out stay 0.
Argument Edges() {
    return {true, [](CommandLine& c, const std::string& v) {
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
                if (ok && (n == 2 || n == 4)) return std::string();
                return Wants("TOP,BOTTOM or TOP,BOTTOM,LEFT,RIGHT in pixels (0 to 4096)", v);
            }};
}

const std::vector<Flag>& Flags() {
    using C = CommandLine;
    static const std::vector<Flag> flags = {
        {"--headless", "", "no window, no sound device, frames of 1/60 s", Switch(&C::headless)},
        {"--seconds", "N", "headless: run N seconds of frames, then quit",
         Number(0, C::MAX_SECONDS,
                "a number of seconds from 0 to " + std::to_string(static_cast<int>(C::MAX_SECONDS)),
                &C::seconds)},
        {"--data-dir", "DIR", "where the store and logs live (default: $XDG_DATA_HOME/reefbite)",
         Folder(&C::dataDir)},
        {"--level", "N", "start level N (0 is the first) at once, as a player who reached it",
         WholeNumber(0, 1000000, "a level number from 0 (the first) to 1000000",
                     [](C& c, long long n) { c.level = static_cast<int>(n); })},
        {"--level-file", "F", "play this level file in place of the catalogue's template",
         FileName(&C::levelFile)},
        {"--mode", "normal|survival|gentle", "", OneOf(&C::mode, {"normal", "survival", "gentle"})},
        {"--seed", "S", "seed the random source",
         WholeNumber(0, LLONG_MAX, "a whole number >= 0",
                     [](C& c, long long n) { c.seed = static_cast<unsigned long long>(n); })},
        {"--offline", "", "the network counts as unreachable", Switch(&C::offline)},
        {"--verbose", "", "write the debug log", Switch(&C::verbose)},
        {"--size", "WxH", "window size (default 540x960)", WindowSize()},
        {"--script", "F", "timed input (JSON)", FileName(&C::script)},
        {"--dump", "F", "write the game state as JSON at the end", FileToWrite(&C::dump)},
        {"--screenshot", "F", "render the last frame to a PNG", FileToWrite(&C::screenshot)},
        {"--record-audio", "F", "record what the player hears into a WAV file (headless too)",
         FileToWrite(&C::recordAudio)},
        {"--gallery", "F", "render every skin, hat, item and effect on one sheet, then quit",
         FileToWrite(&C::gallery)},
        {"--home", "", "open on the main home even with --level or --level-file", Switch(&C::home)},
        {"--ads-panel", "", "show the ad test panel", Switch(&C::adsPanel)},
        {"--autoplay", "", "the bot plays the level (headless: stops once it is won or lost)",
         Switch(&C::autoplay)},
        {"--skill", "novice|casual|expert", "how well the bot plays (default casual)", Text(&C::skill)},
        {"--loading", "", "open on the loading screen even headless or with --level", Switch(&C::loading)},
        {"--safe-area", "T,B[,L,R]",
         "simulate a phone's covered edges in pixels (notch at the top,\n"
         "gesture bar at the bottom): screens keep their controls clear",
         Edges()},
        {"--remote-debug", "", "the settings get a button to the remote-config debug panel",
         Switch(&C::remoteDebug)},
        {"--help", "", "print this and exit", Switch(&C::help), "-h"},
    };
    return flags;
}

const Flag* Find(const std::string& arg) {
    for (const Flag& f : Flags())
        if (arg == f.name || (!f.alias.empty() && arg == f.alias)) return &f;
    return nullptr;
}

/// The help starts in this column; a longer flag and shape are followed by three spaces.
constexpr size_t HELP_COLUMN = 24;

std::string BuildUsage() {
    std::string text = "usage: reefbite [options]\n";
    for (const Flag& f : Flags()) {
        std::string line = "  " + std::string(f.name);
        if (!f.shape.empty()) line += " " + std::string(f.shape);
        std::string_view help = f.help;
        bool first = true;
        while (!help.empty()) {
            const size_t end = help.find('\n');
            const std::string_view part = help.substr(0, end);
            if (first)
                line += line.size() < HELP_COLUMN ? std::string(HELP_COLUMN - line.size(), ' ') : "   ";
            else
                line += "\n" + std::string(HELP_COLUMN, ' ');
            line += part;
            first = false;
            help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
        }
        text += line + "\n";
    }
    return text + "reefbite --version      print the version\n";
}

}  // namespace

const char* CommandLine::Usage() {
    static const std::string usage = BuildUsage();
    return usage.c_str();
}

std::string CommandLine::DefaultDataDir() {
    return DataFolder::Default().path;
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    c.dataDir = DefaultDataDir();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const Flag* flag = Find(a);
        if (!flag) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        std::string value;
        if (flag->argument.takesValue) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return std::nullopt;
            }
            value = argv[++i];
        }
        if (const std::string problem = flag->argument.read(c, value); !problem.empty()) {
            error = a + problem;
            return std::nullopt;
        }
    }
    for (const Flag& f : Flags()) {
        const std::string* path = f.argument.output ? &(c.*f.argument.output) : nullptr;
        if (!path || path->empty()) continue;
        if (const std::string why = OutputProblem(*path); !why.empty()) {
            error = std::string(f.name) + ": cannot write " + *path + ": " + why;
            return std::nullopt;
        }
    }
    return c;
}

}  // namespace reefbite
