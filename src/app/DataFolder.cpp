/*
 * Chooses the save folder by trying weaker and weaker sources and returning at the first usable
 * one; a separate test tells whether a folder can hold the save. The environment branches leave
 * the note empty, while the two fallbacks explain in it why HOME was passed over. Default creates
 * no folder and remembers nothing.
 */
#include "app/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/storage/KeyValueStore.h"

namespace reefbite {
namespace {

namespace fs = std::filesystem;

/// The environment variable's value when it is an absolute path, else empty.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // An empty value is refused too: its first character is the terminator, not a slash.
    if (!value || value[0] != '/') return {};
    return value;
}

/// The home folder of the account the game runs as, or empty.
std::string AccountHome() {
    const struct passwd* pw = ::getpwuid(::getuid());
    if (!pw || !pw->pw_dir || pw->pw_dir[0] != '/') return {};
    std::error_code ec;
    return fs::is_directory(pw->pw_dir, ec) ? std::string(pw->pw_dir) : std::string();
}

}  // namespace

DataFolder DataFolder::Default() {
    if (const std::string xdg = AbsoluteEnv("XDG_DATA_HOME"); !xdg.empty()) return {xdg + "/reefbite", {}};
    if (const std::string home = AbsoluteEnv("HOME"); !home.empty()) {
        return {home + "/.local/share/reefbite", {}};
    }
    // HOME is read again because AbsoluteEnv returns the same empty string for unset and relative
    // values; HOME=data gives "HOME (data) is not an absolute path".
    const char* home = std::getenv("HOME");
    const std::string why =
        !home || !*home ? "HOME is not set" : "HOME (" + std::string(home) + ") is not an absolute path";
    if (const std::string account = AccountHome(); !account.empty()) {
        const std::string path = account + "/.local/share/reefbite";
        return {path, why + "; progress is saved in " + path + ", under the account's home folder"};
    }
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    // When the current folder cannot be determined, the name stays relative.
    const std::string path = ec ? std::string(".reefbite") : (here / ".reefbite").string();
    return {path, why + " and the account has no home folder; progress is saved in " + path +
                      " (give another folder with --data-dir)"};
}

std::string DataFolder::Problem(const std::string& folder) {
    return engine::KeyValueStore::PathProblem((fs::path(folder) / "save.db").string());
}

}  // namespace reefbite
