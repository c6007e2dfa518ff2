#include "game/art/HatArt.h"

namespace reefbite {

const engine::Mesh& HatArt::Mesh(int) {
    static const engine::Mesh empty;
    return empty;
}

std::string HatArt::Name(int hat) { return "Hat " + std::to_string(hat); }

}  // namespace reefbite
