#include "bot/SmallestFirst.h"

#include <algorithm>
#include <cmath>

namespace reefbite::bot {

std::string SmallestFirst::Key(const Thing& t) {
    // Placed things keep their place in a stay layer, so their place names them across tries.
    return std::to_string(static_cast<int>(t.kind)) + ":" + std::to_string(t.layer) + ":" +
           std::to_string(std::lround(t.pos.x * 2)) + ":" + std::to_string(std::lround(t.pos.y * 2));
}

std::optional<int> SmallestFirst::Next(const SceneView& view) {
    // The order a person looks at the layer in: fish it can eat, smallest first; then items that
    // help; then decreases; then fish too big, smallest first.
    auto rank = [&](const Thing& t) -> std::pair<int, long long> {
        if (IsFish(t.kind)) return {CanEat(view.player, t, view.survival) ? 0 : 3, t.point};
        if (t.kind == ThingKind::Decrease) return {2, 0};
        return {1, 0};
    };
    std::vector<int> options;
    for (int i = 0; i < static_cast<int>(view.things.size()); ++i) {
        const Thing& t = view.things[static_cast<size_t>(i)];
        if (!t.placed || t.layer != view.curLayer) continue;
        if (t.kind == ThingKind::Bomb || t.kind == ThingKind::Poison) continue;
        if (fishOnly && !IsFish(t.kind)) continue;
        options.push_back(i);
    }
    std::stable_sort(options.begin(), options.end(), [&](int a, int b) {
        return rank(view.things[static_cast<size_t>(a)]) < rank(view.things[static_cast<size_t>(b)]);
    });
    if (options.empty()) return std::nullopt;
    for (int i : options) {
        std::vector<std::string> next = order_;
        next.push_back(Key(view.things[static_cast<size_t>(i)]));
        if (!losing_.contains(next)) return i;
    }
    // Every choice here has lost before: the way here loses too.
    losing_.insert(order_);
    return options.front();
}

void SmallestFirst::Tapped(const SceneView& view, int thing) {
    order_.push_back(Key(view.things[static_cast<size_t>(thing)]));
}

void SmallestFirst::Lost() {
    if (!order_.empty()) losing_.insert(order_);
}

}  // namespace reefbite::bot
