/*
 * Draws every number from one shared generator, which starts from a fixed seed, so runs making the
 * same draws repeat until InitState reseeds it.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 rng(0x5eedf15bULL);
    return rng;
}

void Random::InitState(uint64_t seed) {
    Engine().seed(seed);
}

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    // 24 random bits over [0, 2^24] inclusive keeps both ends reachable.
    uint64_t bits = Engine()() % ((1ULL << 24) + 1);
    return a + (b - a) * (static_cast<float>(bits) / static_cast<float>(1 << 24));
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widening to 64 bits first keeps b - a from overflowing int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Engine()() % span));
}

}  // namespace engine
