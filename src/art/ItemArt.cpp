/*
 * Serves item and effect meshes by name and trail looks by number, and draws the marker of the
 * player's fish in code. The named meshes and the trails live in one library that is loaded on
 * first use and shared by the lookups. Trails are read from the effects file after both mesh
 * sections are built, because a trail names its particle mesh from either one. PlayerMarker() uses
 * none of this and builds a new mesh on each call.
 */
#include "art/ItemArt.h"

#include <array>
#include <set>

#include "art/ArtFile.h"
#include "engine/art/Canvas.h"
#include "engine/art/ShapeJson.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace reefbite {
namespace {

struct Library {
    ArtFile items{"art/items.json"};
    ArtFile effects{"art/effects.json"};
    std::array<TrailLook, TrailArt::TRAIL_COUNT> trails{};
    std::set<std::string> reported;

    Library() {
        // Both sections must be built before ReadTrails(), which looks particle names up in them;
        // the problems of the effects file are logged last so that those of the trails are
        // included.
        items.BuildSection("items");
        effects.BuildSection("effects");
        ReadTrails();
        effects.LogProblems();
    }

    void ReadTrails() {
        using Range = engine::JsonRange;
        engine::JsonReport& report = effects.report();
        const engine::Json* arr = effects.root().Find("trails");
        if (arr && !arr->is_array())
            report.Error("trails", "expected an array of trails, got " + arr->Describe());
        for (int i = 0; i < TrailArt::TRAIL_COUNT; ++i) {
            TrailLook& t = trails[static_cast<size_t>(i)];
            // These defaults are what a trail keeps when its entry is missing: trail 2 is then
            // "Trail 2" with particle "trail2", fading from opaque white to transparent white.
            t.name = "Trail " + std::to_string(i);
            t.particle = "trail" + std::to_string(i);
            t.startColor = engine::Color::White();
            t.endColor = engine::Color::White().WithAlpha(0);
            const std::string path = engine::JsonIndex("trails", static_cast<size_t>(i));
            if (!arr || !arr->is_array() || static_cast<size_t>(i) >= arr->size()) {
                if (effects.readable())
                    report.Error(path,
                                 "missing (" + std::to_string(TrailArt::TRAIL_COUNT) + " trails expected)");
                continue;
            }
            engine::JsonObject o(report, (*arr)[static_cast<size_t>(i)], path);
            o.String("name", t.name);
            o.String("particle", t.particle);
            // Checked just when the entry names a particle itself; the default name is not looked
            // up here.
            if (o.Has("particle") && !items.meshes().count(t.particle) && !effects.meshes().count(t.particle))
                report.Error(o.At("particle"), "no item or effect named \"" + t.particle + "\"");
            // The pairs hold pointers into t, so each colour found is read straight into the
            // trail.
            for (auto [key, colour] :
                 {std::pair{"startColor", &t.startColor}, std::pair{"endColor", &t.endColor}})
                if (const engine::Json* c = o.Take(key))
                    engine::art::ShapeJson::ReadColor(report, *c, o.At(key), *colour);
            o.Float("startSize", t.startSize, Range::Between(0, 1e6));
            o.Float("endSize", t.endSize, Range::Between(0, 1e6));
            o.Float("lifetime", t.lifetime, Range::Between(0, 1e6));
            o.Float("rate", t.rate, Range::Between(0, 1e6));
            o.Float("speed", t.speed, Range::Between(-1e6, 1e6));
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
    // Items are searched first, so a name present in both files gives the item.
    if (auto it = l.items.meshes().find(name); it != l.items.meshes().end()) return it->second;
    if (auto it = l.effects.meshes().find(name); it != l.effects.meshes().end()) return it->second;
    // insert() reports true just the first time a name is added, which limits the error to one per
    // name.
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
    // Out-of-range numbers give the nearest trail: -3 gives trail 0 and 9 gives trail 5.
    return Lib().trails[static_cast<size_t>(std::clamp(trail, 0, TRAIL_COUNT - 1))];
}

engine::Mesh ItemArt::PlayerMarker() {
    using engine::Color;
    namespace art = engine::art;
    engine::Mesh m;
    art::Canvas c(m, 0.02f);
    const Color glow = Color::Hex(0xfff36b);
    // A bright halo round the whole fish, a bold rim (dark outside, so it reads on light water as on
    // dark) and, above the head, a big pointer with a dark outline: the player's fish stands out from
    // a crowd of the same fish at a glance.
    const Color ink = Color::Hex(0x3a2406);
    c.Fill(art::Paths::Ellipse({0, 0}, {1.05f, 0.8f}, 48),
           art::Paint::Radial({0, 0}, {1.05f, 0.8f}, glow.WithAlpha(0.15f), glow.WithAlpha(0.55f)));
    c.Ring({0, 0}, {1.1f, 0.85f}, 0.06f, art::Paint::Solid(ink.WithAlpha(0.85f)), 48);
    c.Ring({0, 0}, {1.05f, 0.8f}, 0.1f, art::Paint::Solid(glow), 48);
    // The tip points down at y 1.05, clear of the rings, whose vertical radius is at most 0.85.
    const art::Path pointer{{-0.38f, 1.62f}, {0.38f, 1.62f}, {0, 1.05f}};
    c.Fill(pointer, art::Paint::Solid(glow), {ink, 0.07f, 2});
    return m;
}

}  // namespace reefbite
