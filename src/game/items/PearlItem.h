#pragma once
// A pearl in its shell, floating in the water. Eaten by the player fish it adds `pearl` to the pearls
// earned in the level (paid with the level's reward when it ends) and disappears. Pearl levels are won
// by eating every pearl under the level's pearl parent.
#include <string>
#include <vector>

#include "engine/core/Listed.h"
#include "game/items/ItemInGame.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace reefbite {

class PearlItem : public ItemInGame, public engine::Listed<PearlItem> {
public:
    /// Pearls this item is worth.
    int pearl = 1;
    engine::TextLabel* textPearl = nullptr;
    /// Index of the shell look in listShields; negative picks one at random.
    int shieldNum = -1;
    /// Looks of the shell around the pearl (item art names).
    std::vector<std::string> listShields{"shell0", "shell1", "shell2", "shell3"};
    engine::SpriteRenderer* shield = nullptr;

    void Awake() override;

    /// Shows the shell look shieldNum names.
    void SetShield();
    /// A negative value becomes 1; shown on textPearl.
    void SetPearl(int value);
    int GetPearl() const { return pearl; }
    /// The bite: the level earns the pearls and the item disappears.
    void AddPearl();
};

}  // namespace reefbite
