#pragma once
// The 10 hats of the shop as vector meshes (hat 0 is "no hat": an empty mesh). A hat mesh sits with
// its brim's centre at the origin, about 1 unit wide; place it at the fish's HatAnchor.
#include <string>

#include "engine/render/Mesh.h"

namespace reefbite {

class HatArt {
public:
    static constexpr int HAT_COUNT = 10;
    /// The hat's mesh; an empty mesh for hat 0 and unknown hats.
    static const engine::Mesh& Mesh(int hat);
    static std::string Name(int hat);
    static int Count() { return HAT_COUNT; }
};

}  // namespace reefbite
