#pragma once
// The difficulty report: how the autoplay bot fared on every level over several seeds, what that
// says about the curve, and when a player can afford each fish of the shop. It turns the results of
// the runs into the rows of docs/difficulty.md and the findings of its three checks:
//   - every level is won in at least one seed;
//   - the curve rises smoothly: no level is much harder than the three after it (harder meaning
//     more play time spent per win, losses and timeouts counted);
//   - a player can afford a new fish about every three levels (the plain win reward and the pearls
//     collected, spent on the shop's pearl fish from the cheapest up).
#include <optional>
#include <string>
#include <vector>

namespace reefbite::bot {

/// One bot run of one level with one seed.
struct RunResult {
    bool won = false;
    bool lost = false;
    double seconds = 0;  ///< when it was won or lost; the time limit when neither
    int pearls = 0;      ///< pearls the win gives (reward and collected pearls), 0 without a win
    int taps = 0;
};

enum class LevelGroup { Numbered, Loop, Survival };

struct LevelRow {
    LevelGroup list = LevelGroup::Numbered;
    int index = 0;  ///< position in its list
    std::string file;
    std::string mode, goal;
    std::vector<RunResult> runs;

    std::string Label() const;  ///< "12", "loop 3", "survival 1"
    /// Survival levels with the Endless goal cannot be won: lasting the whole limit counts as a win.
    bool endless() const { return goal == "Endless"; }
    int wins() const;
    double winRate() const;
    /// The median time of the winning runs; nullopt without a win.
    std::optional<double> medianWinTime() const;
    /// The median pearls of the winning runs (0 without a win).
    int medianPearls() const;
    /// Seconds of play spent per win, losses and timeouts included; nullopt without a win.
    std::optional<double> effort() const;
};

struct ShopFish {
    std::string name;
    int price = 0;
};

/// When the savings of the numbered levels buy each pearl fish, cheapest first.
struct Purchase {
    ShopFish fish;
    int afterLevel = -1;  ///< the numbered level whose reward completes the price; -1: never
    int savedBefore = 0;
};

class DifficultyReport {
public:
    std::vector<LevelRow> rows;
    std::vector<ShopFish> shop;  ///< fish sold for pearls (price above 0), any order
    int seeds = 5;
    double timeLimit = 300;

    /// Levels not won in any seed.
    std::vector<const LevelRow*> NeverWon() const;
    /// The rows in the order a player meets them: the numbered levels, then the loop levels as the
    /// game plays them from level 54 on (a loop level may come more than once).
    std::vector<const LevelRow*> PlayOrder() const;
    /// Levels much harder than each of the three met after them (see above), each named once.
    std::vector<const LevelRow*> Spikes() const;
    /// Whether `a` is much harder than `b`.
    static bool MuchHarder(const LevelRow& a, const LevelRow& b);
    /// The pearls saved after each numbered level, from the start.
    std::vector<int> Savings() const;
    std::vector<Purchase> Purchases() const;
    /// Numbered levels per new fish over the purchases made; nullopt with none.
    std::optional<double> LevelsPerFish() const;
    /// Every finding as a line of text; empty when all three goals are met.
    std::vector<std::string> Findings() const;

    /// The report as Markdown (deterministic: same runs, same text).
    std::string Markdown() const;
};

}  // namespace reefbite::bot
