#pragma once
// Icons that texts draw inline with "<sprite=N>": vector meshes the game registers by sheet name and
// index. Sheet "default" holds the pearl at 0; the chat bubbles use sheet "emoji".
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Mesh.h"

namespace engine {

class IconSheet {
public:
    static constexpr const char* kDefault = "default";

    /// Registers (or replaces) icon `index` of `sheet`. The mesh may be in any units: texts fit its
    /// bounds into the icon's box, keeping its aspect.
    static void Register(const std::string& sheet, int index, Mesh mesh);
    /// nullptr when the sheet has no such icon.
    static const Mesh* Find(const std::string& sheet, int index);
    /// Rises whenever an icon is registered, so cached texts pick the new look up.
    static uint32_t version();
    static void Clear();
};

}  // namespace engine
