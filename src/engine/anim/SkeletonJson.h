#pragma once
// Reads SkeletonData from a JSON data file (assets/skeletons/*.json):
//
//   { "bones": [ {"name": "root"}, {"name": "tail", "parent": "root", "x": -1, "rotation": 0} ],
//     "slots": [ {"name": "tail", "bone": "tail", "attachment": "tail", "color": "#ffffff"} ],
//     "skins": { "default": { "tail": { "tail": [ ...shapes, see ShapeJson... ] } }, "1": { ... } },
//     "events": { "attack": {} },
//     "animations": { "attack": { "duration": 0.6,
//        "bones": { "tail": { "rotate": [ {"time": 0, "value": 0}, {"time": 0.3, "value": 20,
//                                           "curve": "smooth"} ],
//                             "translate": [ {"time": 0, "x": 0, "y": 0} ], "scale": [...] } },
//        "slots": { "tail": { "color": [ {"time": 0, "color": "#ffffff"} ],
//                             "attachment": [ {"time": 0, "name": "tail"} ] } },
//        "events": [ {"time": 0.3, "name": "attack"} ] } } }
//
// Read through the engine's JSON reader: every problem names the file, the JSON path of the field and
// what is wrong, all of them are reported (up to the reader's cap), and a field the format does not
// know is one of them.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/art/ShapeJson.h"

namespace engine {

class Json;
class JsonReport;

class SkeletonJson {
public:
    /// Most bones and slots of one skeleton (a fish has ten bones).
    static constexpr size_t MAX_BONES = 1000;

    /// Reads an asset (path relative to the asset root). Null with `error` set (one problem a line)
    /// on failure.
    static std::shared_ptr<SkeletonData> ReadAsset(const std::string& relativePath, std::string& error);
    /// Parses text; `file` names the source in messages.
    static std::shared_ptr<SkeletonData> ReadText(const std::string& text, const std::string& file,
                                                  std::string& error);
    /// Reads from parsed JSON, reporting to `report` (whose file names the data when it has no
    /// "name"). Attachments' shapes may use palette names ("$body"). Null when anything was reported.
    static std::shared_ptr<SkeletonData> Read(JsonReport& report, const Json& root,
                                              const art::ShapeJson::Palette* palette = nullptr);
    /// Reads only the "animations" and "events" of `root` (other fields are left alone) into existing
    /// data whose bones and slots they name (a shared rig's animations for skeletons built in code).
    /// False when anything was reported.
    static bool ReadAnimations(JsonReport& report, const Json& root, SkeletonData& data);
};

}  // namespace engine
