#pragma once
// A number that varies over 0..1 (size over a particle's life, width along a line): keys sorted by
// time, linear between them, held flat outside. An empty curve is 1 everywhere.
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace engine {

struct Curve {
    struct Key {
        float time = 0;
        float value = 1;
    };
    std::vector<Key> keys;

    Curve() = default;
    Curve(std::initializer_list<Key> k) : keys(k) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& x, const Key& y) { return x.time < y.time; });
    }
    static Curve Constant(float v) { return Curve{{0, v}}; }
    /// From `a` at 0 to `b` at 1.
    static Curve Between(float a, float b) { return Curve{{0, a}, {1, b}}; }
    bool empty() const { return keys.empty(); }

    float Evaluate(float t) const {
        if (keys.empty()) return 1;
        if (t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t <= keys[i].time) {
                const Key& a = keys[i - 1];
                const Key& b = keys[i];
                const float span = b.time - a.time;
                return span > 1e-6f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
            }
        }
        return keys.back().value;
    }
};

}  // namespace engine
