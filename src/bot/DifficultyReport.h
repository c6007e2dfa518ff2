#pragma once
// The difficulty report: how the autoplay bot fared on every level over several seeds, what that
// says about the curve, and when a player can afford each fish of the shop. The main runs are the
// casual bot's; the expert's prove a level can be won, and two baselines show what a level gives
// away: idle (no input) and greedy (stay levels: only fish, smallest first). It turns the results
// of the runs into the rows of docs/difficulty.md and the findings of its checks:
//   - every level is won in at least one seed (by the expert when it played, else the main bot);
//   - the curve rises smoothly: no level is much harder than the three after it (a win rate 20
//     points lower, or more play time spent per win, losses and timeouts counted);
//   - no level is won by standing still, and idling loses every move level within 30 s;
//   - smallest fish first loses at least a third of the stay levels from level 10 on;
//   - a player can afford a new fish about every three levels (the plain win reward and the pearls
//     collected, spent on the shop's pearl fish from the cheapest up).
#include <map>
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
    /// Why a lost run ended: "eaten", "starved", "bomb", "poison" (empty when not lost or not told).
    std::string cause;
};

/// A share of runs with its 95% interval (Wilson's score interval, sound for few runs and for 0% or
/// 100%).
struct Share {
    double rate = 0, low = 0, high = 0;
};
Share WinShare(int wins, int runs);

/// Gentle: the numbered levels again, in gentle play (a bite costs points instead of the run).
enum class LevelGroup { Numbered, Loop, Survival, Gentle };

struct LevelRow {
    LevelGroup list = LevelGroup::Numbered;
    int index = 0;  ///< position in its list
    std::string file;
    std::string mode, goal;
    std::vector<RunResult> runs;  ///< the main bot's (casual unless the report says otherwise)
    /// Runs of the other bots by skill name: "expert", "idle", "greedy" (each only where it played).
    std::map<std::string, std::vector<RunResult>> others;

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
    /// The win share with its interval.
    Share share() const;
    /// The quartiles of the winning runs' times; nullopt without a win.
    std::optional<std::pair<double, double>> winTimeQuartiles() const;
    /// Losses by cause ("eaten 3, starved 1"), and runs that ran out of time ("time 2").
    std::string Deaths() const;
    /// Wins of the bot `skill`, and its runs; {0, 0} when it did not play here.
    std::pair<int, int> OtherWins(const std::string& skill) const;
    /// The idle baseline: the earliest loss of its runs (nullopt when one did not lose).
    std::optional<double> IdleLosesBy() const;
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
    int firstSeed = 1;  ///< the seeds are firstSeed .. firstSeed + seeds - 1
    double timeLimit = 300;

    std::string skill = "casual";  ///< the bot of `runs`

    /// Levels not won in any seed.
    std::vector<const LevelRow*> NeverWon() const;
    /// Levels the idle baseline won, and move levels it was still alive in after 30 s.
    std::vector<const LevelRow*> IdleWins() const;
    std::vector<const LevelRow*> IdleSurvives() const;
    /// Stay levels from level 10 on, and those of them greedy won in every run it played.
    std::vector<const LevelRow*> LateStay() const;
    std::vector<const LevelRow*> GreedyWins() const;
    /// The rows in the order a player meets them: the numbered levels, then the loop levels as the
    /// game plays them from level 54 on (one round: levels 54 to 84).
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
