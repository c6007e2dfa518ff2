/*
 * Keeps icon meshes in a process-wide map keyed by sheet and index, with a version that changes on
 * every registration or clear.
 */
#include "engine/render/IconSheet.h"

namespace engine {

namespace {
struct Registry {
    std::map<std::pair<std::string, int>, Mesh> icons;
    uint32_t version = 1;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void IconSheet::Register(const std::string& sheet, int index, Mesh mesh) {
    registry().icons[{sheet, index}] = std::move(mesh);
    ++registry().version;
}

// Registering other icons leaves the returned pointer valid; registering the same one replaces the
// mesh behind it, and Clear ends it.
const Mesh* IconSheet::Find(const std::string& sheet, int index) {
    auto& icons = registry().icons;
    auto it = icons.find({sheet, index});
    return it == icons.end() ? nullptr : &it->second;
}

uint32_t IconSheet::version() {
    return registry().version;
}

void IconSheet::Clear() {
    registry().icons.clear();
    ++registry().version;
}

}  // namespace engine
