#pragma once
// Where each hat sits on each fish: for fish f and hat h, a template whose position is the hat's seat
// on the fish's head bone (HAT_BONE, in the bone's space), with the hat's tilt and size, and the hat's
// picture. It is the one table of hat places: the play bodies' hat seats and worn hats (the shop
// catalogue's `hatTransform`), the shop and home icons and the gallery all place hats from it.
#include <memory>
#include <vector>

namespace engine {
class Template;
}  // namespace engine

namespace reefbite {

/// The hats of one fish, by hat number.
struct HatPosition {
    std::vector<std::shared_ptr<const engine::Template>> hatTransform;
};

class ScriptableDataHats {
public:
    /// The bone every fish wears its hat on.
    static constexpr const char* HAT_BONE = "head";

    /// By fish number.
    std::vector<HatPosition> fishes;

    /// Entry `hat` of fish `fish`; past the end of either table an error is logged ("Hat 3 of fish 1
    /// not found!") and there is none.
    std::shared_ptr<const engine::Template> GetHatsPos(int fish, int hat) const;

    /// The table the game uses (an empty one until SetCurrent).
    static const ScriptableDataHats& Current();
    static void SetCurrent(std::shared_ptr<const ScriptableDataHats> hats);
};

}  // namespace reefbite
