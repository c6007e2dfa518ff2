/*
 * Loads the hat meshes and names from one art file and serves them by index. The first lookup with
 * a usable index builds the table through All, and later ones read the same constant table, so
 * returned mesh references stay valid while the program runs.
 */
#include "game/art/HatArt.h"

#include <array>

#include "game/art/ArtFile.h"

namespace reefbite {
namespace {

struct Hats {
    std::array<engine::Mesh, HatArt::HAT_COUNT> meshes{};
    std::array<std::string, HatArt::HAT_COUNT> names{};
    Hats() {
        ArtFile file("art/hats.json");
        const auto& root = file.root();
        auto arr = root.find("hats");
        for (int i = 0; i < HatArt::HAT_COUNT; ++i) {
            // Set before the checks below, so a hat that is missing or malformed still has a name,
            // such as "Hat 3".
            names[static_cast<size_t>(i)] = "Hat " + std::to_string(i);
            const std::string path = "hats[" + std::to_string(i) + "]";
            if (arr == root.end() || !arr->is_array() || static_cast<size_t>(i) >= arr->size()) {
                file.Note(file.file() + ": " + path + ": missing (" + std::to_string(HatArt::HAT_COUNT) +
                          " hats expected)");
                continue;
            }
            const auto& h = (*arr)[static_cast<size_t>(i)];
            if (!h.is_object()) {
                file.Note(file.file() + ": " + path + ": expected {\"name\": ..., \"shapes\": [...]}");
                continue;
            }
            if (h.contains("name") && h["name"].is_string())
                names[static_cast<size_t>(i)] = h["name"].get<std::string>();
            file.BuildEntry(h, path, meshes[static_cast<size_t>(i)]);
        }
    }
};

const Hats& All() {
    static const Hats h;
    return h;
}

}  // namespace

const engine::Mesh& HatArt::Mesh(int hat) {
    static const engine::Mesh empty;
    // Index 0 gives the empty mesh although Name accepts it, so the mesh built for slot 0 is never
    // returned.
    if (hat <= 0 || hat >= HAT_COUNT) return empty;
    return All().meshes[static_cast<size_t>(hat)];
}

std::string HatArt::Name(int hat) {
    if (hat < 0 || hat >= HAT_COUNT) return {};
    return All().names[static_cast<size_t>(hat)];
}

}  // namespace reefbite
