/*
 * Loads hat names and meshes from art/hats.json into one table, built on the first lookup that
 * passes its range check and kept until the program ends. Mesh() and Name() read that table by hat
 * number, so later lookups do not touch the file.
 */
#include "art/HatArt.h"

#include <array>

#include "art/ArtFile.h"
#include "engine/json/JsonReader.h"

namespace reefbite {
namespace {

struct Hats {
    std::array<engine::Mesh, HatArt::HAT_COUNT> meshes{};
    std::array<std::string, HatArt::HAT_COUNT> names{};
    Hats() {
        ArtFile file("art/hats.json");
        engine::JsonReport& report = file.report();
        const engine::Json* arr = file.root().Find("hats");
        if (arr && !arr->is_array())
            report.Error("hats", "expected an array of hats, got " + arr->Describe());
        for (int i = 0; i < HatArt::HAT_COUNT; ++i) {
            // The numbered name is set first, so a slot skipped below still has one, such as "Hat
            // 3", beside its empty mesh.
            names[static_cast<size_t>(i)] = "Hat " + std::to_string(i);
            const std::string path = engine::JsonIndex("hats", static_cast<size_t>(i));
            if (!arr || !arr->is_array() || static_cast<size_t>(i) >= arr->size()) {
                if (file.readable())
                    report.Error(path, "missing (" + std::to_string(HatArt::HAT_COUNT) + " hats expected)");
                continue;
            }
            engine::JsonObject h(report, (*arr)[static_cast<size_t>(i)], path);
            h.String("name", names[static_cast<size_t>(i)]);
            file.BuildEntry(h, meshes[static_cast<size_t>(i)]);
        }
        file.LogProblems();
    }
};

const Hats& All() {
    static const Hats h;
    return h;
}

}  // namespace

const engine::Mesh& HatArt::Mesh(int hat) {
    static const engine::Mesh empty;
    // Hat 0 stops here although it has a slot, so a shape given for it in the file is not
    // returned; Name() does accept 0.
    if (hat <= 0 || hat >= HAT_COUNT) return empty;
    return All().meshes[static_cast<size_t>(hat)];
}

std::string HatArt::Name(int hat) {
    if (hat < 0 || hat >= HAT_COUNT) return {};
    return All().names[static_cast<size_t>(hat)];
}

}  // namespace reefbite
