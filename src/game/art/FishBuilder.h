#pragma once
// Turns one fish description of assets/art/fish.json into the meshes of its skins and the bone layout
// of its body on the shared fish rig.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"

namespace reefbite {

/// What a fish looks like, as read from its description.
struct FishLook {
    std::string name;
    float length = 2.0f, height = 1.1f;
    float hump = 0;         // extra height of the back
    float belly = 1;        // lower half relative to the upper
    float peduncle = 0.3f;  // height where the tail joins
    float nose = 0;         // nose height over the centre line
    float blunt = 2.2f;     // 2: pointed front, 4+: blunt round head
    float peak = 0.55f;     // where the body is tallest, 0 tail .. 1 nose
    std::map<std::string, engine::Color> colors;
    std::string tail = "fan", dorsal = "sail", ventral = "small", pectoral = "round", pattern = "none",
                eye = "big";
    std::vector<std::string> extras;
    float patternScale = 1;
    int seed = 1;

    engine::Color Col(const std::string& key, engine::Color fallback) const;
    bool Has(const std::string& extra) const;
};

class FishBuilder {
public:
    /// Reads a fish description; false with `error` naming file, path and field on bad data.
    static bool ReadLook(const nlohmann::json& j, const std::string& file, const std::string& path,
                         FishLook& out, std::string& error);
    /// A skeleton for `look` on `rig` (bones, slots, events and animations), with skins "default",
    /// "1", "2" and "3".
    static std::shared_ptr<engine::SkeletonData> Build(const FishLook& look, const engine::SkeletonData& rig);
    /// Where the hat goes, in the "head" bone's space.
    static engine::Vec2 HatPosition(const FishLook& look);
};

}  // namespace reefbite
