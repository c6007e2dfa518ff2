/*
 * Chooses an art name from a list and puts its mesh on a sprite. Show leaves the choice to Pick
 * and keeps the sprite's present mesh when Pick returns an empty name.
 */
#include "game/items/ItemLook.h"

#include "art/ItemArt.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace reefbite {

std::string ItemLook::Pick(const std::vector<std::string>& looks, int index, const char* field) {
    if (looks.empty()) return {};
    const int n = static_cast<int>(looks.size());
    // With three looks this draws 0, 1 or 2; the upper bound is exclusive.
    if (index < 0) return looks[static_cast<size_t>(engine::Random::Range(0, n))];
    // With three looks, index 3 already lands here.
    if (index >= n) {
        engine::Debug::LogError(std::string(field) + " " + std::to_string(index) + " is past the " +
                                std::to_string(n) + " looks of the item");
        return looks.front();
    }
    return looks[static_cast<size_t>(index)];
}

void ItemLook::Show(engine::SpriteRenderer* sprite, const std::vector<std::string>& looks, int index,
                    const char* field) {
    if (!sprite) return;
    const std::string look = Pick(looks, index, field);
    if (!look.empty()) sprite->SetMesh(ItemArt::Mesh(look));
}

}  // namespace reefbite
