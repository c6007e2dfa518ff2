#pragma once
// Pseudo-random numbers for generated art: the same seed gives the same fish or background on every
// run and from every compiler.
#include <cstdint>

namespace reefbite {

struct ArtRng {
    uint32_t s;
    /// The next number in [0, 1].
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>((s >> 8) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

}  // namespace reefbite
