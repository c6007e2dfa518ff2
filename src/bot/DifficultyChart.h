#pragma once
// The difficulty report's chart, drawn with the game's own renderer: the bot's win rate (bars,
// coloured by play mode) and median time to win (dots) for every level, and below it the pearls a
// player has saved over the numbered levels against the prices of the shop's fish.
#include <string>

#include "bot/DifficultyReport.h"

namespace reefbite::bot {

class DifficultyChart {
public:
    static constexpr int WIDTH = 1600;
    static constexpr int HEIGHT = 1000;
    /// Writes the chart to `pngPath`; false with `error` set when it cannot.
    static bool Render(const DifficultyReport& report, const std::string& pngPath, std::string& error);
};

}  // namespace reefbite::bot
