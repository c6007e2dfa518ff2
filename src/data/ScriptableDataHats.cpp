/*
 * Finds hat placements by fish and hat number in one process-wide table, which starts empty and is
 * replaced whole by SetCurrent.
 */
#include "data/ScriptableDataHats.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace reefbite {
namespace {
std::shared_ptr<const ScriptableDataHats>& CurrentSlot() {
    static std::shared_ptr<const ScriptableDataHats> current = std::make_shared<ScriptableDataHats>();
    return current;
}
}  // namespace

std::shared_ptr<const engine::Template> ScriptableDataHats::GetHatsPos(int fish, int hat) const {
    if (fish >= 0 && fish < static_cast<int>(fishes.size())) {
        const auto& hats = fishes[static_cast<size_t>(fish)].hatTransform;
        if (hat >= 0 && hat < static_cast<int>(hats.size())) return hats[static_cast<size_t>(hat)];
    }
    // A bad fish number and a bad hat number both end here, so the message names the two.
    engine::Debug::LogError("Hat " + std::to_string(hat) + " of fish " + std::to_string(fish) +
                            " not found!");
    return nullptr;
}

const ScriptableDataHats& ScriptableDataHats::Current() {
    return *CurrentSlot();
}

void ScriptableDataHats::SetCurrent(std::shared_ptr<const ScriptableDataHats> hats) {
    // Null installs an empty table, so Current can dereference the slot unchecked. The old table
    // loses the slot's share here, so a reference from Current should not be kept across this
    // call.
    CurrentSlot() = hats ? std::move(hats) : std::make_shared<ScriptableDataHats>();
}

}  // namespace reefbite
