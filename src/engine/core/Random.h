#pragma once
// The one seedable random source. Float draws are uniform in the closed interval [a, b]; integer
// draws are uniform in the half-open interval [a, b).
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    /// Uniform float in [a, b] (either order).
    static float Range(float a, float b);
    /// Uniform integer in [a, b); returns a when b <= a.
    static int Range(int a, int b);
    /// Uniform float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }
    static std::mt19937_64& Engine();
};

}  // namespace engine
