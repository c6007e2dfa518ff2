#pragma once
// The map chooser: the seas a player past level 50 can pick for the main home and the levels.
#include <vector>

#include "engine/core/Component.h"

namespace reefbite {

class MapItem;

class MapManager : public engine::Component {
public:
    static inline MapManager* instance = nullptr;
    /// The entries; an entry's index is compared with the saved map number.
    std::vector<MapItem*> mapItems;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Marks the saved map's entry as chosen and shows its picture on the main home.
    void ChooseMap();
};

}  // namespace reefbite
