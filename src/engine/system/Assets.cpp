#include "engine/system/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {
std::string& RootRef() {
    static std::string root;
    return root;
}
std::string& ExeDir() {
    static std::string dir;
    return dir;
}

/// Reads the whole file, refusing what is not a regular file and stopping past `maxBytes` (a device
/// such as /dev/zero never ends; a folder reports a size that means nothing).
std::optional<std::vector<unsigned char>> ReadAll(const std::string& path,
                                                  size_t maxBytes = Assets::MAX_FILE_BYTES,
                                                  std::string* why = nullptr) {
    auto fail = [&](const std::string& reason) -> std::optional<std::vector<unsigned char>> {
        if (why) *why = reason;
        return std::nullopt;
    };
    namespace fs = std::filesystem;
    std::error_code ec;
    // Packaged assets (Android) are not on the file system; only what is there can be checked here.
    fs::file_status st = fs::status(path, ec);
    if (!ec && fs::exists(st) && !fs::is_regular_file(st))
        return fail(fs::is_directory(st) ? "cannot read the file: it is a folder"
                                         : "cannot read the file: it is not a regular file");
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return fail("cannot read the file (missing or unreadable)");
    std::vector<unsigned char> data;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0 && static_cast<Uint64>(size) <= maxBytes) data.reserve(static_cast<size_t>(size));
    unsigned char buf[16384];
    size_t n;
    while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) {
        if (data.size() + n > maxBytes) {
            SDL_RWclose(rw);
            return fail("the file is larger than " + std::to_string(maxBytes) + " bytes");
        }
        data.insert(data.end(), buf, buf + n);
    }
    SDL_RWclose(rw);
    return data;
}
}  // namespace

const std::string& Assets::Root() {
    std::string& r = RootRef();
    if (r.empty()) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const auto holdsAssets = [&ec](const fs::path& dir) { return fs::exists(dir / "levels", ec); };
        const fs::path exe(ExeDir());
        if (const char* env = std::getenv("REEFBITE_ASSETS"); env && *env)
            r = env;
        else if (!exe.empty() && holdsAssets(exe / "assets"))
            r = (exe / "assets").string();
#ifdef REEFBITE_INSTALLED_ASSETS
        // An installed copy keeps its data under its prefix's share folder, found from the binary's own
        // place so that the prefix can move (a .deb, a temporary install).
        else if (!exe.empty() && holdsAssets(exe / REEFBITE_INSTALLED_ASSETS))
            r = (exe / REEFBITE_INSTALLED_ASSETS).lexically_normal().string();
#endif
        else
#ifdef REEFBITE_SOURCE_ASSETS
            r = REEFBITE_SOURCE_ASSETS;
#else
            r = "assets";
#endif
    }
    return r;
}

void Assets::SetRoot(const std::string& root) {
    RootRef() = root;
}

void Assets::SetExecutablePath(const std::string& argv0) {
    // The system knows where the running binary is even when it was started through PATH.
    if (char* base = SDL_GetBasePath()) {
        ExeDir() = base;
        SDL_free(base);
        if (!ExeDir().empty()) return;
    }
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(argv0, ec);
    ExeDir() = ec ? std::string() : p.parent_path().string();
}

std::string Assets::Path(const std::string& relative) {
    return Root() + "/" + relative;
}

bool Assets::Exists(const std::string& relative) {
    SDL_RWops* rw = SDL_RWFromFile(Path(relative).c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::optional<std::vector<unsigned char>> Assets::ReadBytes(const std::string& relative) {
    return ReadAll(Path(relative));
}

std::optional<std::string> Assets::ReadText(const std::string& relative) {
    return ReadFile(Path(relative));
}

std::optional<std::string> Assets::ReadFile(const std::string& path) {
    return ReadFile(path, MAX_FILE_BYTES, nullptr);
}

std::optional<std::string> Assets::ReadFile(const std::string& path, size_t maxBytes, std::string* why) {
    auto bytes = ReadAll(path, maxBytes, why);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
