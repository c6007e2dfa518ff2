/*
 * Looks for an order of taps that wins a stay level by playing a simplified model of the board
 * depth first. Dfs ranks the pieces that can be tapped, Dash moves a copy of the state to one of
 * them, and Touch applies each piece met on the way. Because each branch works on its own copy,
 * going back needs no undo. The best win, the furthest attempt and the table of lost positions are
 * shared by the whole search. The number of positions is capped, so a plan without a win may also
 * mean that the search gave up.
 */
#include "game/play/StaySearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "game/play/StayView.h"

namespace reefbite {

using engine::Vec2;
using Kind = StayPieceKind;
using Power = StayPower;

namespace {

// Seconds the game takes over things the player waits for.
constexpr float CAM_SPEED = 4;            // layer pan, world units per second
constexpr float CHAIN_BREAK_TIME = 1.1f;  // a chain breaks before the pan starts
constexpr float FIGHT_TIME = 2.5f;        // a rage fight in a Stay level
constexpr float MUTATION_TIME = 2.7f;     // a mutant item's sequence, the fish held still
constexpr float LIGHTNING_TIME = 0.5f;    // the black scroll's charge
// A timed power's countdown runs 1.2 counted seconds per real second (0.02 s steps at 60 frames).
constexpr float POWER_RATE = 1.2f;
// A poison cloud's first tick comes 0.2 s after the fish enters it, then one a second.
constexpr float POISON_FIRST_TICK = 0.2f;

using Mask = std::array<uint64_t, 2>;

// Two 64-bit words hold one bit per piece, so an index must lie in 0..127. Piece 70 is bit 6 of
// the second word.
bool Has(const Mask& m, int i) {
    return (m[static_cast<size_t>(i) >> 6] >> (i & 63)) & 1u;
}
void Set(Mask& m, int i) {
    m[static_cast<size_t>(i) >> 6] |= uint64_t{1} << (i & 63);
}

// One position of the simulated run, small enough to be copied for each tap tried.
struct State {
    Mask done{};  // eaten, killed, used or exploded
    int points = 0;
    int at = -1;  // the piece the player stands on; -1: where it started
    Power power = Power::None;
    int turns = 0;        // a power counted in fish; -1 when counted in seconds
    float powerTime = 0;  // counted seconds left of a timed power
    float hungry = 0;     // seconds since the last bite
};

// What makes two positions count as the same. Hunger is left out because lost_ stores it as the
// value, and the power time is held in half seconds so that near-equal times meet.
struct Key {
    Mask done;
    int points, at, power, turns, powerTime;
    bool operator==(const Key&) const = default;
};
// Equality on Key decides, so two keys with the same hash cost time but do not mix up positions.
struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<uint64_t>{}(k.done[0]) ^ (std::hash<uint64_t>{}(k.done[1]) * 31);
        h = h * 1000003u ^ static_cast<size_t>(k.points);
        h = h * 1000003u ^ static_cast<size_t>(k.at + 1);
        h = h * 1000003u ^ static_cast<size_t>(k.power * 7 + k.turns * 131 + k.powerTime * 7919);
        return h;
    }
};

std::string Points(int p) {
    return std::to_string(p) + (p == 1 ? " point" : " points");
}

class Search {
public:
    // The board is held by reference and must outlive the search. Fish on a negative layer are not
    // counted here, matching Eaten and CurLayer, so the totals in the failure text agree.
    Search(const StayBoard& board, const StaySearch::Options& options) : b_(board), options_(options) {
        for (const StayPiece& p : b_.pieces)
            if (p.kind == Kind::Fish && p.layer >= 0) ++fishTotal_;
    }

    StayPlan Run() {
        StayPlan plan;
        State s;
        s.points = b_.points;
        s.power = b_.power;
        s.turns = b_.turns;
        s.powerTime = b_.powerTime;
        s.hungry = b_.hungry;
        std::vector<int> taps;
        Dfs(s, taps);
        plan.positions = positions_;
        plan.winnable = haveWin_;
        if (haveWin_) {
            plan.taps = win_;
            plan.pearls = winPearls_;
            plan.points = winPoints_;
        } else {
            // Without a win the plan still carries the order that got furthest, so filled taps do
            // not mean a winnable level.
            plan.taps = furthest_;
            plan.points = furthestPoints_;
            // The cap is tested first, because a search cut short cannot claim that no order wins.
            if (positions_ >= options_.maxPositions)
                plan.reason = "the search gave up after " + std::to_string(positions_) +
                              " positions without finding an order of taps that wins; make the level simpler";
            else
                plan.reason = "no order of taps eats every fish: at best " + std::to_string(bestEaten_) +
                              " of " + std::to_string(fishTotal_) + " are eaten; " + bestWhy_;
        }
        return plan;
    }

private:
    const StayPiece& P(int i) const { return b_.pieces[static_cast<size_t>(i)]; }
    int Count() const { return static_cast<int>(b_.pieces.size()); }

    // Worked out from the used scrolls instead of being stored in State: a 50-point fish listed
    // with 30 damage counts 20 once that scroll is done. The result can be zero or negative.
    int FishPoints(const State& s, const StayPiece& o) const {
        int p = o.point;
        for (auto [scroll, damage] : o.struckBy)
            if (Has(s.done, scroll)) p -= damage;
        return p;
    }

    // The lowest layer that still holds a living fish, or layerCount when none is left, which Dfs
    // takes as the win. Items do not hold a layer back.
    int CurLayer(const State& s) const {
        int cur = b_.layerCount;
        for (int i = 0; i < Count(); ++i)
            if (P(i).kind == Kind::Fish && P(i).layer >= 0 && !Has(s.done, i))
                cur = std::min(cur, P(i).layer);
        return cur;
    }

    // Fish killed by lightning count too, since they set the same bit as a bite.
    int Eaten(const State& s) const {
        int n = 0;
        for (int i = 0; i < Count(); ++i)
            if (P(i).kind == Kind::Fish && P(i).layer >= 0 && Has(s.done, i)) ++n;
        return n;
    }

    // Adds up the value of the pearls taken, not their number, including those picked up in
    // passing.
    int Pearls(const State& s) const {
        int n = 0;
        for (int i = 0; i < Count(); ++i)
            if (P(i).kind == Kind::Pearl && Has(s.done, i)) n += P(i).point;
        return n;
    }

    Vec2 Where(const State& s) const { return s.at < 0 ? b_.start : P(s.at).pos; }

    /// Seconds the fish spends inside the cloud `o` along the segment a-b (the cloud widened by r).
    float SecondsInside(const StayPiece& o, Vec2 a, Vec2 b, float r) const {
        const float x0 = o.pos.x - o.size.x / 2 - r, x1 = o.pos.x + o.size.x / 2 + r;
        const float y0 = o.pos.y - o.size.y / 2 - r, y1 = o.pos.y + o.size.y / 2 + r;
        float t0 = 0, t1 = 1;
        const Vec2 d = b - a;
        // Narrows t0..t1, the part of the way inside the cloud, by one edge. A negative p means
        // the way enters across that edge, a positive one that it leaves; a way parallel to the
        // edge passes only if it lies on the inner side.
        auto clip = [&](float p, float q) {
            if (std::fabs(p) < 1e-9f) return q >= 0;
            const float t = q / p;
            if (p < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            return t0 <= t1;
        };
        // -1 marks a miss and stays below the first tick in Dash.
        if (!clip(-d.x, a.x - x0) || !clip(d.x, x1 - a.x) || !clip(-d.y, a.y - y0) || !clip(d.y, y1 - a.y))
            return -1;
        // Being inside from 0.25 to 0.75 of an 8-unit way at speed 4 gives 0.5 * 8 / 4 = 1 second.
        // The lower bound on speed avoids a division by zero.
        return (t1 - t0) * d.Length() / std::max(b_.speed, 0.01f);
    }

    /// Applies touching piece i; false (with `why`) when the player's run ends there. `ate` tells a
    /// bite (which refills hunger), `extra` the seconds the touch holds the fish still.
    bool Touch(State& s, int i, std::string& why, bool& ate, float& extra) {
        ate = false;
        extra = 0;
        const StayPiece& o = P(i);
        switch (o.kind) {
            case Kind::Fish: {
                const int p = FishPoints(s, o);
                // Rage skips the size test, so bigger fish are eaten too. Otherwise the fish must
                // be strictly smaller: 10 points against 10 ends the run.
                if (s.power == Power::Rage) {
                    if (b_.mode == Mode::Stay) extra = FIGHT_TIME;
                } else if (p >= s.points) {
                    why = "the fish " + o.name + " (" + Points(p) + ") is not smaller than the player (" +
                          Points(s.points) + ")";
                    return false;
                }
                ate = true;
                // Added as long long and capped at a billion, so growing scores cannot overflow
                // the int.
                s.points = static_cast<int>(std::min<long long>(1LL * s.points + p, 1000000000LL));
                Set(s.done, i);
                // A timed power has turns at -1 and is not counted down here. With 2 turns the
                // second bite still has the power and the third does not.
                if (s.turns > 0 && --s.turns == 0) s.power = Power::None;
                return true;
            }
            case Kind::Boost: {
                // Zero is kept: adding it changes nothing, but multiplying by it leaves no points
                // and ends the run below.
                const int coef = o.coef < 0 ? 1 : o.coef;
                const long long p = static_cast<BoostType>(o.op) == BoostType::Multiply
                                        ? 1LL * s.points * coef
                                        : 1LL * s.points + coef;
                if (p <= 0) {
                    why = "the boost " + o.name + " leaves the player no points";
                    return false;
                }
                s.points = static_cast<int>(std::min<long long>(p, 1000000000LL));
                if (o.mutant) extra = MUTATION_TIME;
                Set(s.done, i);
                return true;
            }
            case Kind::Decrease: {
                // Here zero becomes 1 as well, which keeps the division below defined.
                const int coef = o.coef <= 0 ? 1 : o.coef;
                // Tested for both operations, so the player always keeps at least one point: 10
                // divided by 3 leaves 3.
                if (coef >= s.points) {
                    why = "the decrease " + o.name + " takes more than the player's " + Points(s.points);
                    return false;
                }
                s.points = static_cast<DecreaseType>(o.op) == DecreaseType::Divide ? s.points / coef
                                                                                   : s.points - coef;
                if (o.mutant) extra = MUTATION_TIME;
                Set(s.done, i);
                return true;
            }
            case Kind::Pearl:
                Set(s.done, i);
                return true;
            case Kind::Scroll: {
                // The bit is set before the strike below because FishPoints reads it to include
                // this scroll's damage. Any scroll also ends the power that was running, even if
                // it grants none itself.
                Set(s.done, i);
                s.power = Power::None;
                s.turns = 0;
                s.powerTime = 0;
                if (o.scroll == ScrollType::Black) {
                    extra = LIGHTNING_TIME;
                    // With 20 damage, a 20-point fish dies here, while a 25-point one lives on as
                    // a 5-point fish.
                    for (int f = 0; f < Count(); ++f)
                        if (P(f).kind == Kind::Fish && !Has(s.done, f) && FishPoints(s, P(f)) <= 0)
                            Set(s.done, f);  // struck dead: a kill, no points
                } else if (o.scroll == ScrollType::Red || o.scroll == ScrollType::Blue) {
                    s.power = o.scroll == ScrollType::Red ? Power::Rage : Power::Shield;
                    if (o.power.duration == Duration::Turns) {
                        // At least one turn, since zero would read as no count at all and the
                        // power would not run out.
                        s.turns = std::max(o.power.turns, 1);
                    } else {
                        s.turns = -1;
                        s.powerTime = o.power.time;
                    }
                }
                return true;
            }
            case Kind::Bomb:
                if (s.power != Power::Shield) {
                    why = "the bomb " + o.name + " blows up the player";
                    return false;
                }
                // The shield is not used up by the bomb; turns fall only with a bite.
                Set(s.done, i);
                return true;
            // Dash works out the poison damage from the time spent inside. The bit stays clear
            // because a cloud can be crossed again.
            case Kind::Poison:
                return true;
        }
        return true;
    }

    /// Dashes to target t, touching what lies on the way. False (with `why`) when the run ends.
    bool Dash(State& s, int t, std::string& why) {
        const Vec2 a = Where(s), b = P(t).pos;
        const Vec2 d = b - a;
        const float len = d.Length();
        const float speed = std::max(b_.speed, 0.01f);
        const float seconds = len / speed + StaySearch::TAP_TIME;
        // The whole dash is charged before anything is touched, so a power that would end midway
        // already counts as gone at the start. A 2-second dash costs 2.4 counted seconds.
        if (s.turns < 0) {
            s.powerTime -= seconds * POWER_RATE;
            if (s.powerTime <= 0) {
                s.power = Power::None;
                s.turns = 0;
                s.powerTime = 0;
            }
        }
        // Taken from the points at the start of the dash and kept for all of it, though bites on
        // the way may add size steps.
        const float rp = b_.reach * std::pow(StayView::GROWTH_PER_STEP,
                                             static_cast<float>(StayView::Steps(b_.pointTable, s.points)));
        struct Contact {
            float t;
            int i;
        };
        std::vector<Contact> contacts;
        for (int j = 0; j < Count(); ++j) {
            if (j == t || Has(s.done, j)) continue;
            const StayPiece& o = P(j);
            if (o.kind == Kind::Poison) {
                // Decided by the power held at the start, before any touch on the way can change
                // it.
                if (s.power == Power::Shield) continue;
                const float inside = SecondsInside(o, a, b, rp);
                if (inside >= POISON_FIRST_TICK) {
                    // 2.5 seconds inside give 1 + int(2.3) = 3 ticks. The points are taken before
                    // the touches, wherever on the way the cloud lies.
                    const int ticks = 1 + static_cast<int>((inside - POISON_FIRST_TICK) / 1.0f);
                    s.points -= ticks * o.damage;
                    if (s.points <= 0) {
                        why = "the way to " + P(t).name + " through the poison " + o.name +
                              " takes all the player's points";
                        return false;
                    }
                }
                continue;
            }
            const float reach = rp + StaySearch::Radius(b_, o, FishPoints(s, o));
            // The share of the way at which the player passes closest to the piece, held between
            // start and target. A dash of no length uses 0, avoiding a division by zero.
            const float along =
                len > 1e-6f ? std::clamp(Vec2::Dot(o.pos - a, d) / (len * len), 0.0f, 1.0f) : 0.0f;
            if (Vec2::Distance(a + d * along, o.pos) < reach) contacts.push_back({along, j});
        }
        // Touches must run in travel order, because each one changes the points that the next is
        // judged by.
        std::stable_sort(contacts.begin(), contacts.end(),
                         [](const Contact& x, const Contact& y) { return x.t < y.t; });
        // Added after sorting, so another piece at 1.0 is touched before the target.
        contacts.push_back({1.0f, t});
        // Hunger: seconds since the last bite, at each touch on the way.
        const bool hunger = b_.mode == Mode::StayCarnage;
        // lastAt is the moment in this dash of the latest bite; sinceBite holds the hunger built
        // up before it, plus any holds.
        float sinceBite = s.hungry, lastAt = 0;
        for (const Contact& c : contacts) {
            if (Has(s.done, c.i)) continue;  // struck by lightning on the way
            const float at = StaySearch::TAP_TIME + len * c.t / speed;
            const StayPiece& o = P(c.i);
            // Starting 6 seconds hungry and reaching a fish after 3 gives 9, too late for an
            // 8-second bar. Items are not tested, since they do not refill it.
            if (hunger && o.kind == Kind::Fish && sinceBite + at - lastAt >= b_.hungerTime) {
                why = "the hunger bar runs out before the fish reaches " + o.name + " (" +
                      std::to_string(static_cast<int>(std::ceil(sinceBite + at - lastAt))) +
                      " s without a bite; the bar lasts " + std::to_string(static_cast<int>(b_.hungerTime)) +
                      " s)";
                return false;
            }
            bool ate = false;
            float extra = 0;
            std::string inner;
            // A failed touch leaves s partly changed, so the caller must drop it; Dfs passes a
            // copy.
            if (!Touch(s, c.i, inner, ate, extra)) {
                why = c.i == t ? inner : "on the way to " + P(t).name + ", " + inner;
                return false;
            }
            if (ate) {
                sinceBite = 0;
                lastAt = at;
            }
            // Added after the reset above, so the time of a fight counts towards the next bite.
            sinceBite += extra;
        }
        s.at = t;
        // If the target itself was eaten, lastAt equals seconds and only the hold times remain.
        s.hungry = sinceBite + seconds - lastAt;
        if (hunger && s.hungry >= b_.hungerTime) {
            why = "the hunger bar runs out after the fish reaches " + P(t).name;
            return false;
        }
        return true;
    }

    // Among dead ends with equally many fish eaten, the first one found keeps its explanation.
    void NoteDeadEnd(const State& s, const std::string& why) {
        const int eaten = Eaten(s);
        if (eaten > bestEaten_ || bestWhy_.empty()) {
            bestEaten_ = eaten;
            bestWhy_ =
                "then, with " + Points(s.points) + " on layer " + std::to_string(CurLayer(s)) + ", " + why;
        }
    }

    /// The order that got furthest: most fish eaten, then most points.
    void NoteProgress(const State& s, const std::vector<int>& taps) {
        const int eaten = Eaten(s);
        if (eaten > furthestEaten_ || (eaten == furthestEaten_ && s.points > furthestPoints_)) {
            furthestEaten_ = eaten;
            furthestPoints_ = s.points;
            furthest_ = taps;
        }
    }

    /// True when a win was found below this position.
    bool Dfs(State s, std::vector<int>& taps) {
        // False here means cut short, not lost. The loop below therefore checks the cap again
        // before the position can enter lost_.
        if (++positions_ >= options_.maxPositions) return false;
        if (b_.mode != Mode::StayCarnage) s.hungry = 0;  // only hunger levels count the seconds
        NoteProgress(s, taps);
        const int cur = CurLayer(s);
        if (cur >= b_.layerCount) {
            const int pearls = Pearls(s);
            // More pearls beat more points; points decide only between equal pearls.
            if (!haveWin_ || pearls > winPearls_ || (pearls == winPearls_ && s.points > winPoints_)) {
                haveWin_ = true;
                win_ = taps;
                winPearls_ = pearls;
                winPoints_ = s.points;
            }
            return true;
        }
        // Dash has tested the bar, but the pans added after it can still use it up.
        if (b_.mode == Mode::StayCarnage && s.hungry >= b_.hungerTime) {
            NoteDeadEnd(s, "the hunger bar has run out");
            return false;
        }
        const Key key{s.done,  s.points,
                      s.at,    static_cast<int>(s.power),
                      s.turns, static_cast<int>(std::floor(s.powerTime * 2))};
        // A position lost at 5 hungry seconds is also lost at 7, so that visit is skipped;
        // arriving with 3 leaves more time and is searched again.
        if (auto it = lost_.find(key); it != lost_.end() && it->second <= s.hungry + 1e-4f) return false;

        // Fish first, smallest first; then boosts, scrolls, pearls, and decreases last (a bot after
        // pearls takes them before boosts). Bombs and poison are never tapped.
        std::vector<int> order;
        for (int i = 0; i < Count(); ++i) {
            const StayPiece& o = P(i);
            // Pieces left behind on lower layers can still be tapped. A negative layer bars a tap,
            // though Dash may still touch such a piece in passing.
            if (Has(s.done, i) || o.layer < 0 || o.layer > cur) continue;
            if (o.kind == Kind::Poison || o.kind == Kind::Bomb) continue;
            order.push_back(i);
        }
        auto rank = [&](int i) {
            switch (P(i).kind) {
                case Kind::Fish:
                    return 0;
                case Kind::Boost:
                    return 2;
                case Kind::Scroll:
                    return 3;
                case Kind::Pearl:
                    return options_.collectPearls ? 1 : 4;
                default:
                    return 5;
            }
        };
        // Fish are compared by their points after lightning, and the small ones come first because
        // they make the next ones edible. Other kinds keep their board order.
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            if (rank(x) != rank(y)) return rank(x) < rank(y);
            if (rank(x) == 0) return FishPoints(s, P(x)) < FishPoints(s, P(y));
            return false;
        });

        std::string firstWhy;
        bool won = false;
        for (int t : order) {
            State next = s;
            std::string why;
            if (!Dash(next, t, why)) {
                // Keeps the reason of the best-ranked tap that failed, which NoteDeadEnd may
                // report.
                if (firstWhy.empty()) firstWhy = why;
                continue;
            }
            // Layers cleared by this tap open one after another, each after its pan.
            const int after = CurLayer(next);
            // Going from layer 0 straight to layer 2 adds pans[1] and pans[2].
            for (int c = cur + 1; c <= after && c < b_.layerCount; ++c)
                if (static_cast<size_t>(c) < b_.pans.size()) next.hungry += b_.pans[static_cast<size_t>(c)];
            taps.push_back(t);
            const bool below = Dfs(next, taps);
            taps.pop_back();
            won = won || below;
            // The first win is enough unless pearls are wanted; then the other taps are tried for
            // a richer win until half of the positions are spent.
            if (below && (!options_.collectPearls || positions_ >= options_.maxPositions / 2)) return true;
            if (positions_ >= options_.maxPositions) return won;
        }
        // A position that can win must stay out of lost_, or a later visit would be refused.
        if (won) return true;
        if (order.empty()) firstWhy = "nothing is left to tap";
        NoteDeadEnd(s, firstWhy.empty() ? "every way on is lost" : firstWhy);
        // Reached only when every tap was tried without a win or a cut. The smallest hunger is
        // kept, as it rules out the most later visits.
        auto [it, fresh] = lost_.try_emplace(key, s.hungry);
        if (!fresh) it->second = std::min(it->second, s.hungry);
        return false;
    }

    const StayBoard& b_;
    StaySearch::Options options_;
    int fishTotal_ = 0;
    // For each lost position, the least hunger it was lost with.
    std::unordered_map<Key, float, KeyHash> lost_;
    size_t positions_ = 0;
    bool haveWin_ = false;
    std::vector<int> win_;
    int winPearls_ = 0, winPoints_ = 0;
    std::vector<int> furthest_;
    // Starts at -1 so that the first position is recorded even with nothing eaten.
    int furthestEaten_ = -1, furthestPoints_ = 0;
    int bestEaten_ = -1;
    std::string bestWhy_;
};

}  // namespace

// The first layer costs nothing, as it is open from the start. A camera move of 8 units with
// chains takes 8 / 4 + 1.1 = 3.1 seconds.
std::vector<float> StaySearch::OpenSeconds(const std::vector<Vec2>& groups, bool chains) {
    const auto cam = StayView::CameraPerLayer(groups);
    std::vector<float> seconds(groups.size(), 0.0f);
    for (size_t c = 1; c < groups.size(); ++c)
        seconds[c] = (cam[c] - cam[c - 1]).Length() / CAM_SPEED + (chains ? CHAIN_BREAK_TIME : 0.0f);
    return seconds;
}

// Fish grow with their points by the same steps as the player; other pieces keep their fixed
// reach.
float StaySearch::Radius(const StayBoard& board, const StayPiece& piece, int points) {
    if (piece.kind != Kind::Fish) return piece.reach;
    return piece.reach *
           std::pow(StayView::GROWTH_PER_STEP, static_cast<float>(StayView::Steps(board.pointTable, points)));
}

StayPlan StaySearch::Run(const StayBoard& board, const Options& options) {
    // Each piece needs a bit in the position's mask, so a larger board is turned away with a
    // reason and no taps.
    if (board.pieces.size() > MAX_PIECES) {
        StayPlan p;
        p.reason =
            "the level holds more than " + std::to_string(MAX_PIECES) + " fish and items, too many to prove";
        return p;
    }
    return Search(board, options).Run();
}

}  // namespace reefbite
