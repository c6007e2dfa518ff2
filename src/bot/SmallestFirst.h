#pragma once
// Stay levels as a person new to them plays: tap the smallest fish that can be eaten, and when
// none can, whatever else the layer offers (an item, then the smallest fish left). A loss is
// remembered: on the next try, the same order of taps up to that point takes another tap where
// the losing one was, so retries work through the choices one by one. With `fishOnly` it never
// taps an item (the report's greedy baseline).
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bot/SceneView.h"

namespace reefbite::bot {

class SmallestFirst {
public:
    bool fishOnly = false;

    /// Index into `view.things` of the thing to tap now; nullopt when the layer offers nothing.
    std::optional<int> Next(const SceneView& view);
    /// The tap on `thing` of `view` was made.
    void Tapped(const SceneView& view, int thing);
    /// The level was lost: the order of taps of this try is not tried again.
    void Lost();
    /// A new try begins.
    void Restart() { order_.clear(); }

private:
    static std::string Key(const Thing& t);
    std::vector<std::string> order_;
    std::set<std::vector<std::string>> losing_;
};

}  // namespace reefbite::bot
