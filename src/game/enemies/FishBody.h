#pragma once
// The play body of a fish: an object "Fish" carrying the fish's skeleton animation and the animation
// wrapper, which an Enemy (or the player) builds under its "Body" node. The shop catalogue lends one
// such template per fish skin.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SkeletonData;
class Template;
}  // namespace engine

namespace reefbite {

class ShopCatalogue;

class FishBody {
public:
    /// A body template for skeleton `data`.
    static std::shared_ptr<const engine::Template> Make(std::shared_ptr<const engine::SkeletonData> data,
                                                        const std::string& name = "Fish");
    /// Gives every fish of `catalogue` its play body from the fish art, and makes the places of the
    /// hats on those fish (ScriptableDataHats) the ones the game uses.
    static void AttachFishArt(ShopCatalogue& catalogue);
    /// Reads the shop tables, gives them the fish art and makes them the catalogue the game uses.
    /// On bad tables every problem is logged and appended to `errors`, and the game goes on with a
    /// catalogue of the fish art alone (names from the art, prices of 100 pearls).
    static void InstallShop(std::vector<std::string>* errors = nullptr);
};

}  // namespace reefbite
