/*
 * Reduces the bot's runs to figures for each level, compares levels in play order, works out when
 * the pearls buy each fish, and writes it all as Markdown. LevelRow handles the runs of one level;
 * DifficultyReport builds on that, with Savings feeding Purchases and PlayOrder feeding Spikes,
 * and Findings and Markdown drawing on the results. Nothing is cached, so each call works from the
 * current rows and shop. The row pointers handed out point into `rows` and hold only until that
 * vector is changed.
 */
#include "bot/DifficultyReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/play/LoopLevels.h"

namespace reefbite::bot {

namespace {

// Takes a copy, so sorting leaves the caller's order alone. The vector must not be empty: with n =
// 0 the even branch would index before its start, so both callers check first. An even count
// averages the middle two, and for int that drops the fraction: 10 and 15 give 12.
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

// The limits of MuchHarder: a win rate gap as a fraction, a ratio of efforts and a margin in
// seconds. Markdown spells them out by hand as 40 points, twice and 30 s, so the two have to
// change together.
constexpr double kSpikeWinGap = 0.4;
constexpr double kSpikeRatio = 2.0;
constexpr double kSpikeMargin = 30;
// Findings accepts this goal within a factor of 1.5 either way, so from 2 to 4.5 levels per fish
// passes without a remark.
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
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

int LevelRow::wins() const {
    return static_cast<int>(
        std::count_if(runs.begin(), runs.end(), [](const RunResult& r) { return r.won; }));
}

double LevelRow::winRate() const {
    // The cast comes before the division, so 3 wins in 5 runs give 0.6 and not 0. A row without
    // runs counts as 0 and also shows up in NeverWon.
    return runs.empty() ? 0 : static_cast<double>(wins()) / runs.size();
}

std::optional<double> LevelRow::medianWinTime() const {
    std::vector<double> t;
    for (const RunResult& r : runs)
        if (r.won) t.push_back(r.seconds);
    if (t.empty()) return std::nullopt;
    return Median(t);
}

int LevelRow::medianPearls() const {
    std::vector<int> p;
    for (const RunResult& r : runs)
        if (r.won) p.push_back(r.pearls);
    // 0 can also be the true median of winning runs, so a caller that must tell the two apart asks
    // wins(), as the Markdown table does.
    return p.empty() ? 0 : Median(p);
}

// Lost and undecided runs add their seconds but no win, so they raise the figure. Wins at 40 s and
// 60 s with a loss at 100 s give 200 / 2 = 100 s.
std::optional<double> LevelRow::effort() const {
    const int w = wins();
    if (w == 0) return std::nullopt;
    double total = 0;
    for (const RunResult& r : runs) total += r.seconds;
    return total / w;
}

std::vector<const LevelRow*> DifficultyReport::NeverWon() const {
    std::vector<const LevelRow*> out;
    for (const LevelRow& r : rows)
        if (r.wins() == 0) out.push_back(&r);
    return out;
}

// Survival rows are left out, so Spikes never judges them.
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
        // Level numbers from MAX_LEVEL on are mapped to positions in the loop list, which need not
        // come in order and may repeat. The rows must therefore be stored in loop order from
        // position 0; a position with no row is skipped.
        const int k = LoopLevels::LoopIndexFor(level);
        if (k >= 0 && k < static_cast<int>(loop.size())) order.push_back(loop[k]);
    }
    return order;
}

bool DifficultyReport::MuchHarder(const LevelRow& a, const LevelRow& b) {
    // The win rate alone can decide: 2 of 5 against 4 of 5 is a gap of 0.4 and counts.
    if (a.winRate() + kSpikeWinGap <= b.winRate()) return true;
    const std::optional<double> ea = a.effort(), eb = b.effort();
    // Both levels need a win for this test, and both limits must be passed. Efforts of 70 s
    // against 30 s count; 25 s against 10 s is more than double but only 15 s apart, so it does
    // not.
    return ea && eb && *ea > kSpikeRatio * *eb && *ea > *eb + kSpikeMargin;
}

std::vector<const LevelRow*> DifficultyReport::Spikes() const {
    const std::vector<const LevelRow*> order = PlayOrder();
    std::vector<const LevelRow*> out;
    // Written as i + 1 < size because size() - 1 would wrap around for an empty order. The last
    // level has nothing after it to compare with and is never a spike.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        bool spike = true;
        // One level that is not much easier clears the spike. Near the end fewer than three
        // remain, and the last but one is compared with a single level.
        for (size_t k = i + 1; k < std::min(order.size(), i + 4); ++k)
            spike = spike && MuchHarder(*order[i], *order[k]);
        // A loop level can come up more than once in the play order; comparing pointers keeps it
        // to one entry.
        if (spike && std::find(out.begin(), out.end(), order[i]) == out.end()) out.push_back(order[i]);
    }
    return out;
}

std::vector<int> DifficultyReport::Savings() const {
    std::vector<int> out;
    int saved = 0;
    for (const LevelRow& r : rows) {
        if (r.list != LevelGroup::Numbered) continue;
        // A level without a win adds 0 but still gets its entry, so positions keep matching the
        // numbered levels.
        saved += r.medianPearls();
        out.push_back(saved);
    }
    return out;
}

// Buys greedily along one pass of the savings. With savings of 100, 250 and 400 and prices of 120
// and 200, the first fish comes after level 1 with 250 in hand, and the second after level 2 with
// 400 - 120 = 280.
std::vector<Purchase> DifficultyReport::Purchases() const {
    std::vector<ShopFish> fish = shop;
    // The stable sort keeps fish of equal price in shop order, so the same input gives the same
    // report.
    std::stable_sort(fish.begin(), fish.end(),
                     [](const ShopFish& a, const ShopFish& b) { return a.price < b.price; });
    const std::vector<int> savings = Savings();
    std::vector<Purchase> out;
    int spent = 0;
    // Kept from one fish to the next: a dearer fish cannot be had at an earlier level, while two
    // fish may be bought after the same one.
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
        // The first fish out of reach is recorded too, with afterLevel still -1, so the chart and
        // the table can name it.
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
    // Levels count from 0, hence the + 1: a second and last purchase after level 2 gives 3 / 2 =
    // 1.5. Levels after the last purchase are not counted.
    return static_cast<double>(last + 1) / bought;
}

std::vector<std::string> DifficultyReport::Findings() const {
    std::vector<std::string> out;
    for (const LevelRow* r : NeverWon())
        out.push_back("Level " + r->Label() + " (" + r->file + ") was not won in any of " +
                      std::to_string(seeds) + " seeds.");
    for (const LevelRow* r : Spikes())
        out.push_back("Level " + r->Label() + " (" + r->file + ") is much harder than the three after it.");
    const std::optional<double> every = LevelsPerFish();
    // Without a shop or numbered levels a missing figure says nothing about prices, so no finding
    // is made.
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
    // The 54 in this text and in the loop table's title is written by hand, whereas PlayOrder
    // starts from LoopLevels::MAX_LEVEL.
    md << "# Difficulty\n\n"
       << "The autoplay bot (`reefbite --headless --autoplay`) played every level of the catalogue with "
          "seeds 1 to "
       << seeds << ", up to " << Fixed(timeLimit, 0) << " s each. Made by `difficulty` "
       << "(`build/default/difficulty --out docs`); the chart is `difficulty.png`.\n\n"
       << "*Effort* is the play time spent per win: the seconds of every run (a loss counts until the loss, "
          "a "
       << "run that neither wins nor loses counts the whole limit) over the number of wins. *Pearls* is the "
       << "median plain reward of a win, pearls picked up in play included (no bonus video). Endless "
          "survival "
       << "levels cannot be won: lasting the whole limit counts as a win there. The loop levels follow the "
       << "numbered ones in the order the game plays them from level 54 on.\n\n";

    md << "## Goals\n\n";
    const std::vector<const LevelRow*> never = NeverWon();
    md << "- Every level won in at least one of " << seeds << " seeds: "
       << (never.empty() ? std::string("yes") : "no, " + std::to_string(never.size()) + " not won") << ".\n";
    const size_t spikes = Spikes().size();
    md << "- No level much harder than each of the three after it (a win rate 40 points lower, or over twice "
          "their effort and 30 s more): "
       << (spikes == 0 ? std::string("yes") : "no, " + std::to_string(spikes) + " such levels") << ".\n";
    const std::optional<double> every = LevelsPerFish();
    // This line gives the figure without judging it; whether it is too far from the goal is left
    // to Findings.
    md << "- A new fish about every three levels: "
       << (every ? "one every " + Fixed(*every) + " numbered levels" : std::string("none affordable"))
       << ".\n\n";

    const std::vector<std::string> findings = Findings();
    if (!findings.empty()) {
        md << "## Findings\n\n";
        for (const std::string& f : findings) md << "- " << f << "\n";
        md << "\n";
    }

    // Writes one section for a list, or nothing when the list has no rows, so no heading stands
    // over an empty table.
    auto table = [&](LevelGroup list, const char* title) {
        bool any = false;
        for (const LevelRow& r : rows) any = any || r.list == list;
        if (!any) return;
        md << "## " << title << "\n\n"
           << "| Level | File | Mode | Goal | Won | Median time to win | Effort | Pearls |\n"
           << "|---|---|---|---|---|---|---|---|\n";
        for (const LevelRow& r : rows) {
            if (r.list != list) continue;
            const std::optional<double> t = r.medianWinTime(), e = r.effort();
            // Wins are set against the runs the row really holds, not against `seeds`. A dash
            // marks a figure that needs a win.
            md << "| " << r.Label() << " | " << r.file << " | " << r.mode << " | " << r.goal << " | "
               << r.wins() << "/" << r.runs.size() << " | " << (t ? Fixed(*t) + " s" : "-") << " | "
               << (e ? Fixed(*e) + " s" : "-") << " | " << (r.wins() ? std::to_string(r.medianPearls()) : "-")
               << " |\n";
        }
        md << "\n";
    };
    table(LevelGroup::Numbered, "Numbered levels");
    table(LevelGroup::Loop, "Loop levels (played from level 54 on)");
    table(LevelGroup::Survival, "Survival levels");

    if (!shop.empty()) {
        md << "## Pearls against the shop\n\n"
           << "Savings of the numbered levels, spent on the shop's pearl fish from the cheapest up.\n\n"
           << "| Fish | Price | Bought after level |\n|---|---|---|\n";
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
