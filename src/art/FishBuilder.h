#pragma once
// Turns one fish description of assets/art/fish.json into the meshes of its skins and the bone layout
// of its body on the shared fish rig.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"

namespace engine {
class Json;
class JsonReport;
struct JsonError;
}  // namespace engine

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
    /// Reads the fish description at JSON path `path`; false when it reported any problem (each
    /// names the file, the field and what is wrong).
    static bool ReadLook(engine::JsonReport& report, const engine::Json& j, const std::string& path,
                         FishLook& out);
    /// Reads the looks of a file like assets/art/fish.json ({"fish": [...]}, `relativePath` to the
    /// asset root); a look with a problem reads as the default look. Problems go to `problems`.
    static std::vector<FishLook> ReadLooks(const std::string& relativePath,
                                           std::vector<engine::JsonError>& problems);
    /// A skeleton for `look` on `rig` (bones, slots, events and animations), with skins "default",
    /// "1", "2" and "3".
    static std::shared_ptr<engine::SkeletonData> Build(const FishLook& look, const engine::SkeletonData& rig);
    /// Where the hat goes, in the "head" bone's space.
    static engine::Vec2 HatPosition(const FishLook& look);
};

}  // namespace reefbite
