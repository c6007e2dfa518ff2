/*
 * Turns the bot's recorded runs into judgements about the levels. LevelRow reduces one level's
 * runs to rates, times and causes; DifficultyReport compares the rows with one another and works
 * through the shop's purchases; Findings and Markdown put the results into words. Nothing is
 * cached: the queries work afresh from `rows` and `shop` on every call, so those must be filled
 * first, and the row pointers they return hold only while `rows` is unchanged.
 */
#include "bot/DifficultyReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/play/LoopLevels.h"

namespace reefbite::bot {

namespace {

// The vector must not be empty, or v[n / 2 - 1] reads outside it; both callers check first. An
// even count gives the mean of the middle two, and for integers the half is dropped: 10 and 15
// give 12.
template <class T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : static_cast<T>((v[n / 2 - 1] + v[n / 2]) / 2);
}

std::string Fixed(double v, int digits = 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Win rates are fractions of 1, times are in seconds. Findings and Markdown spell out several of
// these limits as fixed text (20 points, twice, 30 s, three levels), so a change here needs the
// same change there.
constexpr double kSpikeWinGap = 0.2;
constexpr double kIdleLosesWithin = 30;
constexpr double kSpikeRatio = 2.0;
constexpr double kSpikeMargin = 30;
constexpr double kFishEvery = 3;

}  // namespace

std::string LevelRow::Label() const {
    switch (list) {
        case LevelGroup::Numbered:
            return std::to_string(index);
        case LevelGroup::Loop:
            return "loop " + std::to_string(index);
        case LevelGroup::Survival:
            return "survival " + std::to_string(index);
        case LevelGroup::Gentle:
            return "gentle " + std::to_string(index);
    }
    return "";
}

Share WinShare(int wins, int runs) {
    if (runs <= 0) return {};
    const double n = runs, p = wins / n, z = 1.959964, z2 = z * z;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

Share LevelRow::share() const {
    return WinShare(wins(), static_cast<int>(runs.size()));
}

std::optional<std::pair<double, double>> LevelRow::winTimeQuartiles() const {
    std::vector<double> t;
    for (const RunResult& r : runs)
        if (r.won) t.push_back(r.seconds);
    if (t.empty()) return std::nullopt;
    std::sort(t.begin(), t.end());
    // Interpolates between sorted times: for 10, 20, 30, 40 the lower quartile sits at index 0.75,
    // which is 17.5, and the upper at 2.25, which is 32.5. A single win gives the same value
    // twice.
    auto at = [&](double q) {
        const double i = q * static_cast<double>(t.size() - 1);
        const size_t lo = static_cast<size_t>(std::floor(i)), hi = static_cast<size_t>(std::ceil(i));
        return t[lo] + (t[hi] - t[lo]) * (i - static_cast<double>(lo));
    };
    return std::pair{at(0.25), at(0.75)};
}

// A loss without a cause counts as "lost", a run neither won nor lost as "time". The map sorts by
// cause, so the order of the runs does not show: "bomb 2, eaten 3".
std::string LevelRow::Deaths() const {
    std::map<std::string, int> by;
    for (const RunResult& r : runs) {
        if (r.won) continue;
        ++by[r.lost ? (r.cause.empty() ? std::string("lost") : r.cause) : std::string("time")];
    }
    std::string out;
    for (const auto& [cause, n] : by) out += (out.empty() ? "" : ", ") + cause + " " + std::to_string(n);
    return out.empty() ? "-" : out;
}

// Returns wins, then runs. Zero runs is how callers tell a skill that did not play from one that
// lost every time.
std::pair<int, int> LevelRow::OtherWins(const std::string& skill) const {
    const auto it = others.find(skill);
    if (it == others.end()) return {0, 0};
    const int w = static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [](const RunResult& r) { return r.won; }));
    return {w, static_cast<int>(it->second.size())};
}

// Empty has two meanings: no idle runs, or at least one that did not lose. A caller that must tell
// them apart asks OtherWins for the number of runs. Losses at 12 s and 25 s give 25.
std::optional<double> LevelRow::IdleLosesBy() const {
    const auto it = others.find("idle");
    if (it == others.end() || it->second.empty()) return std::nullopt;
    double latest = 0;
    for (const RunResult& r : it->second) {
        if (!r.lost) return std::nullopt;
        latest = std::max(latest, r.seconds);
    }
    return latest;
}

int LevelRow::wins() const {
    return static_cast<int>(
        std::count_if(runs.begin(), runs.end(), [](const RunResult& r) { return r.won; }));
}

double LevelRow::winRate() const {
    return runs.empty() ? 0 : static_cast<double>(wins()) / runs.size();
}

std::optional<double> LevelRow::medianWinTime() const {
    std::vector<double> t;
    for (const RunResult& r : runs)
        if (r.won) t.push_back(r.seconds);
    if (t.empty()) return std::nullopt;
    return Median(t);
}

// Zero without a win, so such a level adds nothing to Savings.
int LevelRow::medianPearls() const {
    std::vector<int> p;
    for (const RunResult& r : runs)
        if (r.won) p.push_back(r.pearls);
    return p.empty() ? 0 : Median(p);
}

// Wins of 40 s and 60 s and a loss after 20 s make 120 / 2 = 60. Without a win there is no value,
// and MuchHarder then goes by win rates alone.
std::optional<double> LevelRow::effort() const {
    const int w = wins();
    if (w == 0) return std::nullopt;
    double total = 0;
    for (const RunResult& r : runs) total += r.seconds;
    return total / w;
}

// Where the expert played, its result alone decides, so a level the report's own skill did not win
// is left out if the expert won it once. Without expert runs the row's own wins count.
std::vector<const LevelRow*> DifficultyReport::NeverWon() const {
    std::vector<const LevelRow*> out;
    for (const LevelRow& r : rows) {
        const auto [expertWins, expertRuns] = r.OtherWins("expert");
        if (expertRuns > 0 ? expertWins == 0 : r.wins() == 0) out.push_back(&r);
    }
    return out;
}

std::vector<const LevelRow*> DifficultyReport::IdleWins() const {
    std::vector<const LevelRow*> out;
    for (const LevelRow& r : rows)
        if (!r.endless() && r.OtherWins("idle").first > 0) out.push_back(&r);
    return out;
}

std::vector<const LevelRow*> DifficultyReport::IdleSurvives() const {
    std::vector<const LevelRow*> out;
    for (const LevelRow& r : rows) {
        // rfind from position 0 is a prefix test, so MoveCarnage and MoveNight are taken in too.
        // Rows without idle runs are dropped here, so an empty `by` below can only mean that some
        // idle run did not lose.
        if (r.list == LevelGroup::Survival || r.mode.rfind("Move", 0) != 0 || r.OtherWins("idle").second == 0)
            continue;
        const std::optional<double> by = r.IdleLosesBy();
        if (!by || *by > kIdleLosesWithin) out.push_back(&r);
    }
    return out;
}

// PlayOrder holds just numbered and loop levels. The loop ones all count as late, since they are
// played after the last numbered level.
std::vector<const LevelRow*> DifficultyReport::LateStay() const {
    std::vector<const LevelRow*> out;
    for (const LevelRow* r : PlayOrder()) {
        const bool late = r->list != LevelGroup::Numbered || r->index >= 10;
        if (late && r->mode.rfind("Stay", 0) == 0) out.push_back(r);
    }
    return out;
}

std::vector<const LevelRow*> DifficultyReport::GreedyWins() const {
    std::vector<const LevelRow*> out;
    for (const LevelRow* r : LateStay()) {
        const auto [w, n] = r->OtherWins("greedy");
        if (n > 0 && w == n) out.push_back(r);
    }
    return out;
}

// LoopIndexFor gives a position in `loop`, so the loop rows must be stored in the order that index
// counts. Should it give one position twice and leave another out, the result does the same;
// Spikes and Markdown guard against the repeats.
std::vector<const LevelRow*> DifficultyReport::PlayOrder() const {
    std::vector<const LevelRow*> order, loop;
    for (const LevelRow& r : rows) {
        if (r.list == LevelGroup::Numbered) order.push_back(&r);
        if (r.list == LevelGroup::Loop) loop.push_back(&r);
    }
    if (loop.empty()) return order;
    // One round of the loop's levels as the game plays them after the last numbered level.
    for (int level = LoopLevels::MAX_LEVEL; level < LoopLevels::MAX_LEVEL + static_cast<int>(loop.size());
         ++level) {
        const int k = LoopLevels::LoopIndexFor(level);
        if (k >= 0 && k < static_cast<int>(loop.size())) order.push_back(loop[k]);
    }
    return order;
}

// The effort test needs both limits: 100 s against 45 s is over twice as much and over 30 s more,
// so it counts; 20 s against 8 s is over twice as much but just 12 s more, so it does not.
bool DifficultyReport::MuchHarder(const LevelRow& a, const LevelRow& b) {
    if (a.winRate() + kSpikeWinGap <= b.winRate()) return true;
    const std::optional<double> ea = a.effort(), eb = b.effort();
    return ea && eb && *ea > kSpikeRatio * *eb && *ea > *eb + kSpikeMargin;
}

std::vector<const LevelRow*> DifficultyReport::Spikes() const {
    const std::vector<const LevelRow*> order = PlayOrder();
    std::vector<const LevelRow*> out;
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        // The level must be much harder than each of the next three, or than as many as are left
        // near the end. The search in `out` keeps a loop level that occurs twice in the order from
        // being reported twice.
        bool spike = true;
        for (size_t k = i + 1; k < std::min(order.size(), i + 4); ++k)
            spike = spike && MuchHarder(*order[i], *order[k]);
        if (spike && std::find(out.begin(), out.end(), order[i]) == out.end()) out.push_back(order[i]);
    }
    return out;
}

// Entry i is the running total after the i-th numbered row, so the rows must be stored in level
// order. Purchases and the chart read the position as the level number.
std::vector<int> DifficultyReport::Savings() const {
    std::vector<int> out;
    int saved = 0;
    for (const LevelRow& r : rows) {
        if (r.list != LevelGroup::Numbered) continue;
        saved += r.medianPearls();
        out.push_back(saved);
    }
    return out;
}

// Walks the fish from cheapest to dearest and the levels forward once; `level` is not reset, so
// two fish can be bought after the same one. With savings 40, 90, 150 and prices 80 and 60, the 60
// is bought after level 1 from 90 pearls, and the 80 after level 2 from 150 - 60 = 90. The stable
// sort keeps fish of equal price in shop order.
std::vector<Purchase> DifficultyReport::Purchases() const {
    std::vector<ShopFish> fish = shop;
    std::stable_sort(fish.begin(), fish.end(),
                     [](const ShopFish& a, const ShopFish& b) { return a.price < b.price; });
    const std::vector<int> savings = Savings();
    std::vector<Purchase> out;
    int spent = 0;
    size_t level = 0;
    for (const ShopFish& f : fish) {
        Purchase p;
        p.fish = f;
        while (level < savings.size() && savings[level] - spent < f.price) ++level;
        if (level < savings.size()) {
            p.afterLevel = static_cast<int>(level);
            p.savedBefore = savings[level] - spent;
            spent += f.price;
        }
        out.push_back(p);
        if (p.afterLevel < 0) break;  // nothing dearer is affordable either
    }
    return out;
}

std::optional<double> DifficultyReport::LevelsPerFish() const {
    int bought = 0, last = -1;
    for (const Purchase& p : Purchases())
        if (p.afterLevel >= 0) {
            ++bought;
            last = p.afterLevel;
        }
    if (bought == 0) return std::nullopt;
    // Levels count from 0, hence the + 1: two fish, the last after level 2, make 3 / 2 = 1.5
    // levels per fish. Levels after the last purchase are left out.
    return static_cast<double>(last + 1) / bought;
}

std::vector<std::string> DifficultyReport::Findings() const {
    std::vector<std::string> out;
    for (const LevelRow* r : NeverWon())
        out.push_back("Level " + r->Label() + " (" + r->file + ") was not won in any seed.");
    for (const LevelRow* r : IdleWins())
        out.push_back("Level " + r->Label() + " (" + r->file + ") is won by standing still.");
    for (const LevelRow* r : IdleSurvives())
        out.push_back("Level " + r->Label() + " (" + r->file + ") does not kill an idle player within 30 s.");
    const size_t late = LateStay().size(), greedy = GreedyWins().size();
    bool greedyPlayed = false;
    for (const LevelRow* r : LateStay()) greedyPlayed = greedyPlayed || r->OtherWins("greedy").second > 0;
    // Whole-number form of "less than a third lost". Of 12 levels, 9 won gives 9 < 12 and a
    // finding; 8 won gives 12 < 12 and none. GreedyWins picks from LateStay, so the unsigned
    // subtraction cannot wrap.
    if (greedyPlayed && late > 0 && 3 * (late - greedy) < late)
        out.push_back("Smallest fish first wins " + std::to_string(greedy) + " of the " +
                      std::to_string(late) +
                      " stay levels from level 10 on (it should lose at least a third).");
    for (const LevelRow* r : Spikes())
        out.push_back("Level " + r->Label() + " (" + r->file + ") is much harder than the three after it.");
    const std::optional<double> every = LevelsPerFish();
    // Without a shop or numbered levels there is nothing to judge. Otherwise a factor of 1.5
    // either way is tolerated: with a goal of 3, from 2 to 4.5 levels per fish passes.
    if (!shop.empty() && !Savings().empty()) {
        if (!every)
            out.push_back("No pearl fish of the shop can be bought with the pearls of the numbered levels.");
        else if (*every > kFishEvery * 1.5 || *every < kFishEvery / 1.5)
            out.push_back("A new fish comes every " + Fixed(*every) + " levels (the goal is about " +
                          Fixed(kFishEvery, 0) + ").");
    }
    return out;
}

std::string DifficultyReport::Markdown() const {
    std::ostringstream md;
    // A skill that played at least one row gets its explanation and a column in every table, and
    // idle and greedy their goal lines; otherwise these are left out.
    bool anyExpert = false, anyIdle = false, anyGreedy = false;
    for (const LevelRow& r : rows) {
        anyExpert = anyExpert || r.OtherWins("expert").second > 0;
        anyIdle = anyIdle || r.OtherWins("idle").second > 0;
        anyGreedy = anyGreedy || r.OtherWins("greedy").second > 0;
    }
    md << "# Difficulty\n\n"
       << "The autoplay bot (`reefbite --headless --autoplay --skill " << skill
       << "`) played every level of the catalogue with seeds " << firstSeed << " to " << firstSeed + seeds - 1
       << ", up to " << Fixed(timeLimit, 0) << " s each. Made by `difficulty` "
       << "(`build/default/difficulty --out docs"
       << (firstSeed == 1 ? std::string() : " --first-seed " + std::to_string(firstSeed))
       << "`); the chart is `difficulty.png`.\n\n"
       << "*Won* is the " << skill
       << " bot's wins with the 95% interval of its win rate (Wilson's). *Time* is the median time "
          "to win, with the middle half of the winning runs' times. *Not won* counts the other runs by "
          "how they ended (eaten, starved, bomb, poison; time: neither won nor lost in the limit). "
          "*Effort* is the play time spent per win: the seconds of every run (a loss counts until the "
          "loss, a run that neither wins nor loses counts the whole limit) over the number of wins. "
       << (anyExpert ? "*Expert* is the expert bot's wins, the proof a level can be won. " : "")
       << (anyIdle ? "*Idle* is a player who never touches the screen: its wins, and for a loss the "
                     "latest second it came. "
                   : "")
       << (anyGreedy ? "*Greedy* taps only fish, smallest first, never an item (stay levels). " : "")
       << "*Pearls* is the median plain reward of a win, pearls picked up in play included (no bonus "
          "video). Endless survival levels cannot be won: lasting the whole limit counts as a win there. "
          "The loop levels are listed in the order the game plays them from level 54 on.\n\n";

    md << "## Goals\n\n";
    const std::vector<const LevelRow*> never = NeverWon();
    md << "- Every level won in at least one seed: "
       << (never.empty() ? std::string("yes") : "no, " + std::to_string(never.size()) + " not won") << ".\n";
    const size_t spikes = Spikes().size();
    md << "- No level much harder than each of the three after it (a win rate 20 points lower, or over "
          "twice their effort and 30 s more): "
       << (spikes == 0 ? std::string("yes") : "no, " + std::to_string(spikes) + " such levels") << ".\n";
    if (anyIdle) {
        md << "- No level won by standing still: "
           << (IdleWins().empty() ? std::string("yes") : "no, " + std::to_string(IdleWins().size())) << ".\n";
        md << "- Idling loses every move level within 30 s: "
           << (IdleSurvives().empty() ? std::string("yes")
                                      : "no, " + std::to_string(IdleSurvives().size()) + " do not")
           << ".\n";
    }
    if (anyGreedy)
        md << "- Smallest fish first loses at least a third of the stay levels from level 10 on: it wins "
           << GreedyWins().size() << " of " << LateStay().size() << ".\n";
    const std::optional<double> every = LevelsPerFish();
    md << "- A new fish about every three levels: "
       << (every ? "one every " + Fixed(*every) + " numbered levels" : std::string("none affordable"))
       << ".\n\n";

    const std::vector<std::string> findings = Findings();
    if (!findings.empty()) {
        md << "## Findings\n\n";
        for (const std::string& f : findings) md << "- " << f << "\n";
        md << "\n";
    }

    auto percent = [](double v) { return std::to_string(static_cast<int>(std::lround(v * 100))); };
    // The optional columns must match those written by `line` in number and order, or the cells
    // slip under the wrong headings.
    auto header = [&](const char* title) {
        md << "## " << title << "\n\n| Level | File | Mode | Goal | Won | Time | Not won | Effort |"
           << (anyExpert ? " Expert |" : "") << (anyIdle ? " Idle |" : "") << (anyGreedy ? " Greedy |" : "")
           << " Pearls |\n|---|---|---|---|---|---|---|---|" << (anyExpert ? "---|" : "")
           << (anyIdle ? "---|" : "") << (anyGreedy ? "---|" : "") << "---|\n";
    };
    auto line = [&](const LevelRow& r, const std::string& label) {
        const std::optional<double> t = r.medianWinTime(), e = r.effort();
        // `q` is set whenever `t` is, as both need just one won run, so testing `t` is enough
        // before reading `q`.
        const auto q = r.winTimeQuartiles();
        const Share sh = r.share();
        md << "| " << label << " | " << r.file << " | " << r.mode << " | " << r.goal << " | " << r.wins()
           << "/" << r.runs.size() << " (" << percent(sh.low) << "-" << percent(sh.high) << "%) | "
           << (t ? Fixed(*t) + " s (" + Fixed(q->first) + "-" + Fixed(q->second) + ")" : "-") << " | "
           << r.Deaths() << " | " << (e ? Fixed(*e) + " s" : "-") << " |";
        // For idle without a win the time of the latest loss is added. IdleLosesBy is empty if one
        // of the runs ended undecided, and then the cell shows the count alone.
        auto other = [&](const std::string& skillName) {
            const auto [w, n] = r.OtherWins(skillName);
            if (n == 0) return std::string(" - |");
            std::string cell = " " + std::to_string(w) + "/" + std::to_string(n);
            if (skillName == "idle" && w == 0)
                if (const std::optional<double> by = r.IdleLosesBy())
                    cell += ", lost by " + Fixed(*by, 0) + " s";
            return cell + " |";
        };
        if (anyExpert) md << other("expert");
        if (anyIdle) md << other("idle");
        if (anyGreedy) md << other("greedy");
        md << " " << (r.wins() ? std::to_string(r.medianPearls()) : "-") << " |\n";
    };
    bool any = false;
    for (const LevelRow& r : rows) any = any || r.list == LevelGroup::Numbered;
    if (any) {
        header("Numbered levels");
        for (const LevelRow& r : rows)
            if (r.list == LevelGroup::Numbered) line(r, r.Label());
        md << "\n";
    }
    std::vector<const LevelRow*> loops;
    for (const LevelRow& r : rows)
        if (r.list == LevelGroup::Loop) loops.push_back(&r);
    if (!loops.empty()) {
        header("Loop levels, in the order the game plays them from level 54 on");
        // The table must show each loop level once, though the round may repeat one. `listed`
        // marks the rows already written, so a repeat is passed over and the rows the round did
        // not reach follow at the end.
        std::vector<bool> listed(loops.size(), false);
        for (int level = LoopLevels::MAX_LEVEL;
             level < LoopLevels::MAX_LEVEL + static_cast<int>(loops.size()); ++level) {
            const int k = LoopLevels::LoopIndexFor(level);
            if (k < 0 || k >= static_cast<int>(loops.size()) || listed[static_cast<size_t>(k)]) continue;
            line(*loops[static_cast<size_t>(k)],
                 std::to_string(level) + ": " + loops[static_cast<size_t>(k)]->Label());
            listed[static_cast<size_t>(k)] = true;
        }
        for (size_t k = 0; k < loops.size(); ++k)
            if (!listed[k]) line(*loops[k], loops[k]->Label() + " (never played)");
        md << "\n";
    }
    auto section = [&](LevelGroup list, const char* title) {
        if (std::none_of(rows.begin(), rows.end(), [&](const LevelRow& r) { return r.list == list; })) return;
        header(title);
        for (const LevelRow& r : rows)
            if (r.list == list) line(r, r.Label());
        md << "\n";
    };
    section(LevelGroup::Survival, "Survival levels");
    section(LevelGroup::Gentle, "Numbered levels in gentle play (a bite costs points; half the pearls)");

    if (!shop.empty()) {
        md << "## Pearls against the shop\n\n"
           << "Savings of the numbered levels, spent on the shop's pearl fish from the cheapest up.\n\n"
           << "| Fish | Price | Bought after level |\n|---|---|---|\n";
        // Purchases ends at the first fish that cannot be paid for, so at most the last line lacks
        // a level and the fish after that one do not appear.
        for (const Purchase& p : Purchases())
            md << "| " << p.fish.name << " | " << p.fish.price << " | "
               << (p.afterLevel >= 0 ? std::to_string(p.afterLevel)
                                     : std::string("not within the numbered levels"))
               << " |\n";
        const std::vector<int> savings = Savings();
        md << "\nPearls earned over the numbered levels: " << (savings.empty() ? 0 : savings.back()) << ".\n";
    }
    return md.str();
}

}  // namespace reefbite::bot
