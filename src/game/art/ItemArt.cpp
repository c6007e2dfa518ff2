/*
 * Serves item and effect meshes by name and trail looks by index, all from one Library that is
 * loaded on first use and kept while the program runs. Loading builds both art files' sections
 * first and then reads the trails from the effects file, whose Note also collects the trail
 * errors. Lookups afterwards only read, apart from the set of missing names already logged. The
 * player marker is the exception: it is drawn in code and needs no file.
 */
#include "game/art/ItemArt.h"

#include <array>
#include <set>

#include "engine/art/Canvas.h"
#include "engine/art/ShapeJson.h"
#include "engine/core/Log.h"
#include "game/art/ArtFile.h"

namespace reefbite {
namespace {

struct Library {
    ArtFile items{"art/items.json"};
    ArtFile effects{"art/effects.json"};
    std::array<TrailLook, TrailArt::TRAIL_COUNT> trails{};
    std::set<std::string> reported;

    Library() {
        items.BuildSection("items");
        effects.BuildSection("effects");
        const auto& root = effects.root();
        auto arr = root.find("trails");
        for (int i = 0; i < TrailArt::TRAIL_COUNT; ++i) {
            TrailLook& t = trails[static_cast<size_t>(i)];
            // Defaults go in before anything is read, so a trail that is missing or not an object
            // is still usable: index 2 becomes "Trail 2" with particle "trail2", going from white
            // to fully transparent white.
            t.name = "Trail " + std::to_string(i);
            t.particle = "trail" + std::to_string(i);
            t.startColor = engine::Color::White();
            t.endColor = engine::Color::White().WithAlpha(0);
            if (arr == root.end() || !arr->is_array() || static_cast<size_t>(i) >= arr->size()) {
                effects.Note(effects.file() + ": trails[" + std::to_string(i) +
                             "]: missing (6 trails expected)");
                continue;
            }
            const auto& j = (*arr)[static_cast<size_t>(i)];
            const std::string p = effects.file() + ": trails[" + std::to_string(i) + "].";
            if (!j.is_object()) {
                // Drops the final dot that p carries for field names, so the message reads
                // "trails[2]: expected" and not "trails[2].: expected".
                effects.Note(p.substr(0, p.size() - 1) + ": expected a trail object");
                continue;
            }
            t.name = j.value("name", t.name);
            t.particle = j.value("particle", t.particle);
            if (j.contains("startColor") &&
                !engine::art::ShapeJson::ParseColor(j["startColor"], t.startColor))
                effects.Note(p + "startColor: expected a colour");
            if (j.contains("endColor") && !engine::art::ShapeJson::ParseColor(j["endColor"], t.endColor))
                effects.Note(p + "endColor: expected a colour");
            // An absent key keeps the default from TrailLook without a message; a value of the
            // wrong type keeps it too, but is noted.
            auto num = [&](const char* k, float& v) {
                if (!j.contains(k)) return;
                if (j[k].is_number())
                    v = j[k].get<float>();
                else
                    effects.Note(p + k + ": expected a number");
            };
            num("startSize", t.startSize);
            num("endSize", t.endSize);
            num("lifetime", t.lifetime);
            num("rate", t.rate);
            num("speed", t.speed);
        }
    }
};

Library& Lib() {
    static Library l;
    return l;
}

}  // namespace

const engine::Mesh& ItemArt::Mesh(const std::string& name) {
    static const engine::Mesh empty;
    Library& l = Lib();
    // Items are searched first, so a name present in both files gives the item's mesh.
    if (auto it = l.items.meshes().find(name); it != l.items.meshes().end()) return it->second;
    if (auto it = l.effects.meshes().find(name); it != l.effects.meshes().end()) return it->second;
    // insert reports true only for a name not yet in the set, so a missing mesh asked for every
    // frame is logged once.
    if (l.reported.insert(name).second) engine::Debug::LogError("Item art \"" + name + "\" not found");
    return empty;
}

bool ItemArt::Has(const std::string& name) {
    Library& l = Lib();
    return l.items.meshes().count(name) > 0 || l.effects.meshes().count(name) > 0;
}

std::vector<std::string> ItemArt::ItemNames() {
    return Lib().items.names();
}
std::vector<std::string> ItemArt::EffectNames() {
    return Lib().effects.names();
}

const TrailLook& TrailArt::Look(int trail) {
    // Out-of-range indices take the nearest trail: -1 gives trail 0, and TRAIL_COUNT gives the
    // last one.
    return Lib().trails[static_cast<size_t>(std::clamp(trail, 0, TRAIL_COUNT - 1))];
}

// Builds a new mesh on each call, so a caller that needs it repeatedly should keep the result.
engine::Mesh ItemArt::PlayerMarker() {
    using engine::Color;
    namespace art = engine::art;
    engine::Mesh m;
    art::Canvas c(m, 0.02f);
    const Color glow = Color::Hex(0xfff36b);
    // A soft halo, a bright rim and, above the head, a pointer with a dark outline.
    c.Fill(art::Paths::Ellipse({0, 0}, {0.95f, 0.72f}, 48),
           art::Paint::Radial({0, 0}, {0.95f, 0.72f}, glow.WithAlpha(0.0f), glow.WithAlpha(0.28f)));
    c.Ring({0, 0}, {0.95f, 0.72f}, 0.07f, art::Paint::Solid(glow.WithAlpha(0.9f)), 48);
    // The triangle points down: its tip at y 0.92 stays 0.2 above the ring's vertical radius of
    // 0.72.
    const art::Path pointer{{-0.24f, 1.28f}, {0.24f, 1.28f}, {0, 0.92f}};
    c.Fill(pointer, art::Paint::Solid(glow), {Color::Hex(0x5a3a10), 0.05f, 2});
    return m;
}

}  // namespace reefbite
