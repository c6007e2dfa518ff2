#include "game/art/ItemArt.h"

namespace reefbite {

const engine::Mesh& ItemArt::Mesh(const std::string&) {
    static const engine::Mesh empty;
    return empty;
}
bool ItemArt::Has(const std::string&) { return false; }
std::vector<std::string> ItemArt::ItemNames() { return {}; }
std::vector<std::string> ItemArt::EffectNames() { return {}; }

const TrailLook& TrailArt::Look(int) {
    static const TrailLook look;
    return look;
}

}  // namespace reefbite
