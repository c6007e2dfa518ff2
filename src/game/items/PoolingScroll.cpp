/*
 * Readies a scroll for its next trip by resetting it and writing this spawner's type and duration
 * into it.
 */
#include "game/items/PoolingScroll.h"

#include "engine/core/GameObject.h"
#include "game/items/MagicScrollItem.h"

namespace reefbite {

void PoolingScroll::PrepareSpawn(engine::GameObject& object) {
    auto* scroll = object.GetComponent<MagicScrollItem>();
    if (!scroll) return;
    // Init comes first so that the values written below have the last word.
    scroll->Init();
    scroll->scrollType = scrollType;
    switch (scrollType) {
        case ScrollType::Blue:
            // The scroll's own turn count is passed back in unchanged.
            scroll->shield = {Duration::Time, scrollTime, scroll->shield.turns, false};
            break;
        case ScrollType::Yellow:
            scroll->lightTime = scrollTime;
            break;
        case ScrollType::Red:
            scroll->carnage = {Duration::Time, false, scrollTime, scroll->carnage.turns};
            break;
        case ScrollType::Black:
            break;
    }
}

}  // namespace reefbite
