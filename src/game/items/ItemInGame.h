#pragma once
// The base of every item that floats in a level: boosts, decreases, pearls, bombs and magic scrolls.
// It remembers the level layer that holds the item and gives the tap behaviour of the stay modes:
// tapping an item sends the player fish to it, as tapping a fish does.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

namespace reefbite {

class ItemInGame : public engine::Component {
public:
    /// Index of the level layer that holds the item (set by the play controller for placed items).
    int layer = 0;

    /// Runs once, the first time the item is active. Items that override it call this first.
    void Awake() override;
    /// A placed item takes the layer the play controller gave its level entry.
    void Start() override;
    /// Stay modes only: sends the player fish to the item, or shows the limit notice when the item's
    /// layer is not open yet.
    void OnTap() override;

    void SetLayer(int l) { layer = l; }
    int GetLayer() const { return layer; }

    /// Whether more than `layerCount` UI elements lie under the screen point `pos`.
    virtual bool CheckTouchUI(engine::Vec2 pos, int layerCount);

protected:
    /// Reused by the UI hit test of a tap.
    engine::Vec2 _cursor{};
    std::vector<engine::ui::RaycastResult> _objectsHit;
};

}  // namespace reefbite
