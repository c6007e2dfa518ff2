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
// Errors name the file, the JSON path of the field and what is wrong.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/art/ShapeJson.h"

namespace engine {

class SkeletonJson {
public:
    /// Reads an asset (path relative to the asset root). Null with `error` set on failure.
    static std::shared_ptr<SkeletonData> ReadAsset(const std::string& relativePath, std::string& error);
    /// Parses text; `file` names the source in messages.
    static std::shared_ptr<SkeletonData> ReadText(const std::string& text, const std::string& file,
                                                  std::string& error);
    /// Reads from parsed JSON. Attachments' shapes may use palette names ("$body").
    static std::shared_ptr<SkeletonData> Read(const nlohmann::json& root, const std::string& file,
                                              std::string& error,
                                              const art::ShapeJson::Palette* palette = nullptr);
    /// Reads only the "animations" and "events" of `root` into existing data whose bones and slots
    /// they name (a shared rig's animations for skeletons built in code).
    static bool ReadAnimations(const nlohmann::json& root, SkeletonData& data, const std::string& file,
                               std::string& error);
};

}  // namespace engine
