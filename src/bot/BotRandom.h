#pragma once
// The bot's own random source (splitmix64), apart from the game's, so a skill's slips never change
// what the level draws. Every draw is its own statement: the same seed gives the same slips with
// every compiler.
#include <cmath>
#include <cstdint>

namespace reefbite::bot {

class BotRandom {
public:
    explicit BotRandom(std::uint64_t seed) : state_(seed ^ 0x5eedf15bULL) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    /// Uniform in (0, 1).
    double Uniform() { return (static_cast<double>(Next() >> 11) + 0.5) / 9007199254740992.0; }
    /// A standard normal draw (Box-Muller).
    double Gauss() {
        const double u = Uniform();
        const double v = Uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

private:
    std::uint64_t state_;
};

}  // namespace reefbite::bot
