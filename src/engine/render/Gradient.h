#pragma once
// A colour (alpha included) that varies over 0..1: keys sorted by time, linear between them, held
// flat before the first and after the last. An empty gradient is white.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };
    std::vector<Key> keys;

    Gradient() = default;
    Gradient(std::initializer_list<Key> k) : keys(k) { Sort(); }
    static Gradient Constant(Color c) { return Gradient{{0, c}}; }
    /// From `a` at 0 to `b` at 1.
    static Gradient Between(Color a, Color b) { return Gradient{{0, a}, {1, b}}; }

    void Sort() {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& x, const Key& y) { return x.time < y.time; });
    }
    bool empty() const { return keys.empty(); }

    Color Evaluate(float t) const {
        if (keys.empty()) return Color::White();
        if (t <= keys.front().time) return keys.front().color;
        if (t >= keys.back().time) return keys.back().color;
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t <= keys[i].time) {
                const Key& a = keys[i - 1];
                const Key& b = keys[i];
                const float span = b.time - a.time;
                return span > 1e-6f ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
            }
        }
        return keys.back().color;
    }
};

}  // namespace engine
