#pragma once
// Named keyframed animations for UI objects, read from assets/ui/animations.json:
//
//   { "clips": [ { "name": "WarningAnim", "length": 2.0, "loop": false,
//                  "tracks": [ { "property": "posX", "ease": "OutBack", "keys": [[0, -1200], [0.35, 0]] },
//                              { "property": "color", "keys": [[0, 1, 1, 1, 1], [1, 0.3, 0.3, 0.3, 1]] } ] }
//                              ] }
//
// Properties: posX, posY (offsets from the element's resting anchored position), scale (uniform),
// scaleX, scaleY, rotation (degrees), alpha, color (r, g, b, a). Keys are [time, value...] in time
// order; "ease" (optional, per track) shapes every segment, linear by default. The file is read by the
// engine's JSON reader: a clip with any problem (a field it does not know among them) is left out and
// every problem is reported with the file and the field.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine::ui {

enum class UIAnimProperty { PosX, PosY, Scale, ScaleX, ScaleY, Rotation, Alpha, Color };

struct UIAnimKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
};

struct UIAnimTrack {
    UIAnimProperty property = UIAnimProperty::PosX;
    Ease ease = Ease::Linear;
    std::vector<UIAnimKey> keys;
    /// The value at time t (held before the first and after the last key).
    UIAnimKey Sample(float t) const;
};

struct UIAnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<UIAnimTrack> tracks;
};

/// Every clip the game knows, by name.
class UIAnimationLibrary {
public:
    /// The clip named `name`, loading assets/ui/animations.json on first use; nullptr when unknown.
    static const UIAnimationClip* Find(const std::string& name);
    /// Replaces the library with the clips in `json`. Problems are appended to `errors` as
    /// "<source>: <field>: <problem>" and the bad clip is skipped. Returns the number of clips read.
    static int LoadFromText(const std::string& json, const std::string& source,
                            std::vector<std::string>& errors);
    /// Reads assets/ui/animations.json again; returns its problems (also written to the error log).
    static std::vector<std::string> LoadDefault();
    /// Replaces the library with the clips of an asset file (`relative` to the asset root); returns
    /// its problems, each "<file>: <field>: <problem>".
    static std::vector<std::string> LoadAsset(const std::string& relative);
    /// Adds or replaces one clip (tests, code-made clips).
    static void Add(UIAnimationClip clip);
    /// Forgets every clip; the next Find reads the asset file again.
    static void Clear();
};

}  // namespace engine::ui
