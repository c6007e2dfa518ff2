#pragma once
// Picks an item's look out of its list of looks: entry `index`, or one at random when the index is
// negative. An index past the end of the list logs an error and shows the first look.
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace reefbite {

class ItemLook {
public:
    /// The entry of `looks` that `index` names (see above); empty when the list is.
    static std::string Pick(const std::vector<std::string>& looks, int index, const char* field);
    /// Shows that look (an item art name) on `sprite`; nothing without a sprite or a look.
    static void Show(engine::SpriteRenderer* sprite, const std::vector<std::string>& looks, int index,
                     const char* field);
};

}  // namespace reefbite
