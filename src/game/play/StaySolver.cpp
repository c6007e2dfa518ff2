#include "game/play/StaySolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

#include "game/play/StayView.h"

namespace reefbite {

using engine::Vec2;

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

enum class Kind { Fish, Boost, Decrease, Pearl, Scroll, Bomb, Poison };
enum class Power { None, Rage, Shield };

struct Obj {
    Kind kind = Kind::Fish;
    int layer = 0;  // -1: a level hazard, never tapped
    Vec2 pos;
    std::string name;
    const EntityData* data = nullptr;
    // Fish
    int point = 0;
    float scale = 1;
    std::vector<std::pair<int, int>> struckBy;  // (scroll, damage)
    // Poison
    Vec2 size;
    int damage = 0;
};

using Mask = std::array<uint64_t, 2>;

bool Has(const Mask& m, int i) {
    return (m[static_cast<size_t>(i) >> 6] >> (i & 63)) & 1u;
}
void Set(Mask& m, int i) {
    m[static_cast<size_t>(i) >> 6] |= uint64_t{1} << (i & 63);
}

struct State {
    Mask done{};  // eaten, killed, used or exploded
    int points = 0;
    int at = -1;  // the entity the player stands on; -1: where it started
    Power power = Power::None;
    int turns = 0;        // a power counted in fish; -1 when counted in seconds
    float powerTime = 0;  // counted seconds left of a timed power
    float hungry = 0;     // seconds since the last bite
};

struct Key {
    Mask done;
    int points, at, power, turns, powerTime;
    bool operator==(const Key&) const = default;
};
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
    explicit Search(const LevelData& level) : level_(level) {
        for (size_t li = 0; li < level.layers.size(); ++li)
            for (size_t ei = 0; ei < level.layers[li].enemies.size(); ++ei)
                Add(level.layers[li].enemies[ei], static_cast<int>(li), level.layers[li].position,
                    "layers[" + std::to_string(li) + "].enemies[" + std::to_string(ei) + "]");
        for (size_t i = 0; i < level.hazards.size(); ++i)
            Add(level.hazards[i], -1, Vec2{0, 0}, "hazards[" + std::to_string(i) + "]");
        // Lightning targets, by id.
        for (size_t s = 0; s < objs_.size(); ++s) {
            const auto* scroll = std::get_if<ScrollData>(objs_[s].data);
            if (!scroll || scroll->scrollType != ScrollType::Black) continue;
            for (const auto& d : scroll->damagedEnemies)
                for (auto& o : objs_)
                    if (o.kind == Kind::Fish && EntityId(*o.data) == d.target)
                        o.struckBy.push_back({static_cast<int>(s), d.damage});
        }
        for (size_t i = 0; i < objs_.size(); ++i)
            if (objs_[i].kind == Kind::Fish && objs_[i].layer >= 0) ++fishTotal_;
        const auto cam = StayView::CameraPerLayer(level);
        pans_.assign(level.layers.size(), 0.0f);
        for (size_t c = 1; c < level.layers.size(); ++c)
            pans_[c] =
                (cam[c] - cam[c - 1]).Length() / CAM_SPEED + (level.isChains ? CHAIN_BREAK_TIME : 0.0f);
    }

    bool TooBig() const { return objs_.size() > StaySolver::MAX_ENTITIES; }

    StayProof Run() {
        StayProof proof;
        State s;
        s.points = level_.player.point;
        std::vector<int> taps;
        proof.winnable = Dfs(s, taps);
        proof.positions = positions_;
        if (proof.winnable) {
            for (int i : win_) proof.taps.push_back(objs_[static_cast<size_t>(i)].name);
        } else if (positions_ >= StaySolver::MAX_POSITIONS) {
            proof.reason = "the search gave up after " + std::to_string(positions_) +
                           " positions without finding an order of taps that wins; make the level simpler";
        } else {
            proof.reason = "no order of taps eats every fish: at best " + std::to_string(bestEaten_) +
                           " of " + std::to_string(fishTotal_) + " are eaten; " + bestWhy_;
        }
        return proof;
    }

private:
    void Add(const EntityData& e, int layer, Vec2 origin, const std::string& path) {
        Obj o;
        o.layer = layer;
        o.data = &e;
        o.pos = origin + EntityPosition(e);
        o.name = EntityId(e).empty() ? path : EntityId(e);
        struct V {
            Obj& o;
            void operator()(const FishData& f) const {
                o.kind = Kind::Fish;
                o.point = f.point;
                o.scale = f.scale;
            }
            void operator()(const BoostData&) const { o.kind = Kind::Boost; }
            void operator()(const DecreaseData&) const { o.kind = Kind::Decrease; }
            void operator()(const PearlData&) const { o.kind = Kind::Pearl; }
            void operator()(const ScrollData&) const { o.kind = Kind::Scroll; }
            void operator()(const BombData&) const { o.kind = Kind::Bomb; }
            void operator()(const PoisonData& p) const {
                o.kind = Kind::Poison;
                o.size = p.size;
                o.damage = p.damePerSec;
            }
        };
        std::visit(V{o}, e);
        objs_.push_back(std::move(o));
    }

    int FishPoints(const State& s, const Obj& o) const {
        int p = o.point;
        for (auto [scroll, damage] : o.struckBy)
            if (Has(s.done, scroll)) p -= damage;
        return p;
    }

    float Radius(const Obj& o, const State& s) const {
        if (o.kind == Kind::Fish)
            return StayView::FISH_RADIUS * o.scale * StayView::Growth(level_, FishPoints(s, o));
        return StayView::ITEM_RADIUS;
    }

    int CurLayer(const State& s) const {
        int cur = static_cast<int>(level_.layers.size());
        for (size_t i = 0; i < objs_.size(); ++i)
            if (objs_[i].kind == Kind::Fish && objs_[i].layer >= 0 && !Has(s.done, static_cast<int>(i)))
                cur = std::min(cur, objs_[i].layer);
        return cur;
    }

    int Eaten(const State& s) const {
        int n = 0;
        for (size_t i = 0; i < objs_.size(); ++i)
            if (objs_[i].kind == Kind::Fish && objs_[i].layer >= 0 && Has(s.done, static_cast<int>(i))) ++n;
        return n;
    }

    Vec2 Where(const State& s) const {
        return s.at < 0 ? level_.player.position : objs_[static_cast<size_t>(s.at)].pos;
    }

    /// Seconds the fish spends inside the cloud `o` along the segment a-b (the cloud widened by r).
    float SecondsInside(const Obj& o, Vec2 a, Vec2 b, float r) const {
        const float x0 = o.pos.x - o.size.x / 2 - r, x1 = o.pos.x + o.size.x / 2 + r;
        const float y0 = o.pos.y - o.size.y / 2 - r, y1 = o.pos.y + o.size.y / 2 + r;
        float t0 = 0, t1 = 1;
        const Vec2 d = b - a;
        auto clip = [&](float p, float q) {
            if (std::fabs(p) < 1e-9f) return q >= 0;
            const float t = q / p;
            if (p < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            return t0 <= t1;
        };
        if (!clip(-d.x, a.x - x0) || !clip(d.x, x1 - a.x) || !clip(-d.y, a.y - y0) || !clip(d.y, y1 - a.y))
            return -1;
        return (t1 - t0) * d.Length() / std::max(level_.player.speed, 0.01f);
    }

    /// Applies touching object i; false (with `why`) when the player's run ends there. `ate` tells a
    /// bite (which refills hunger), `extra` the seconds the touch holds the fish still.
    bool Touch(State& s, int i, std::string& why, bool& ate, float& extra) {
        ate = false;
        extra = 0;
        const Obj& o = objs_[static_cast<size_t>(i)];
        const auto* data = o.data;
        switch (o.kind) {
            case Kind::Fish: {
                const int p = FishPoints(s, o);
                if (s.power == Power::Rage) {
                    if (level_.mode == Mode::Stay) extra = FIGHT_TIME;
                } else if (p >= s.points) {
                    why = "the fish " + o.name + " (" + Points(p) + ") is not smaller than the player (" +
                          Points(s.points) + ")";
                    return false;
                }
                ate = true;
                s.points += p;
                Set(s.done, i);
                if (s.turns > 0 && --s.turns == 0) s.power = Power::None;
                return true;
            }
            case Kind::Boost: {
                const auto& b = std::get<BoostData>(*data);
                const int coef = b.coef < 0 ? 1 : b.coef;
                const long long p =
                    b.boostType == BoostType::Multiply ? 1LL * s.points * coef : 1LL * s.points + coef;
                if (p <= 0) {
                    why = "the boost " + o.name + " leaves the player no points";
                    return false;
                }
                s.points = static_cast<int>(std::min<long long>(p, 1000000000LL));
                if (b.effect == ItemEffect::Mutant) extra = MUTATION_TIME;
                Set(s.done, i);
                return true;
            }
            case Kind::Decrease: {
                const auto& d = std::get<DecreaseData>(*data);
                const int coef = d.coef <= 0 ? 1 : d.coef;
                if (coef >= s.points) {
                    why = "the decrease " + o.name + " takes more than the player's " + Points(s.points);
                    return false;
                }
                s.points = d.decreaseType == DecreaseType::Divide ? s.points / coef : s.points - coef;
                if (d.effect == ItemEffect::Mutant) extra = MUTATION_TIME;
                Set(s.done, i);
                return true;
            }
            case Kind::Pearl:
                Set(s.done, i);
                return true;
            case Kind::Scroll: {
                const auto& sc = std::get<ScrollData>(*data);
                Set(s.done, i);
                s.power = Power::None;
                s.turns = 0;
                s.powerTime = 0;
                if (sc.scrollType == ScrollType::Black) {
                    extra = LIGHTNING_TIME;
                    for (size_t f = 0; f < objs_.size(); ++f)
                        if (objs_[f].kind == Kind::Fish && !Has(s.done, static_cast<int>(f)) &&
                            FishPoints(s, objs_[f]) <= 0)
                            Set(s.done, static_cast<int>(f));  // struck dead: a kill, no points
                } else if (sc.scrollType == ScrollType::Red || sc.scrollType == ScrollType::Blue) {
                    const ScrollPowerData& pw = sc.scrollType == ScrollType::Red ? sc.carnage : sc.shield;
                    s.power = sc.scrollType == ScrollType::Red ? Power::Rage : Power::Shield;
                    if (pw.duration == Duration::Turns) {
                        s.turns = std::max(pw.turns, 1);
                    } else {
                        s.turns = -1;
                        s.powerTime = pw.time;
                    }
                }
                return true;
            }
            case Kind::Bomb:
                if (s.power != Power::Shield) {
                    why = "the bomb " + o.name + " blows up the player";
                    return false;
                }
                Set(s.done, i);
                return true;
            case Kind::Poison:
                return true;
        }
        return true;
    }

    /// Dashes to target t, touching what lies on the way. False (with `why`) when the run ends.
    bool Dash(State& s, int t, std::string& why) {
        const Vec2 a = Where(s), b = objs_[static_cast<size_t>(t)].pos;
        const Vec2 d = b - a;
        const float len = d.Length();
        const float seconds = len / std::max(level_.player.speed, 0.01f) + StaySolver::TAP_TIME;
        if (s.turns < 0) {
            s.powerTime -= seconds * POWER_RATE;
            if (s.powerTime <= 0) {
                s.power = Power::None;
                s.turns = 0;
                s.powerTime = 0;
            }
        }
        const float rp = StayView::FISH_RADIUS * level_.player.scale * StayView::Growth(level_, s.points);
        struct Contact {
            float t;
            int i;
        };
        std::vector<Contact> contacts;
        for (size_t j = 0; j < objs_.size(); ++j) {
            const int ji = static_cast<int>(j);
            if (ji == t || Has(s.done, ji)) continue;
            const Obj& o = objs_[j];
            if (o.kind == Kind::Poison) {
                if (s.power == Power::Shield) continue;
                const float inside = SecondsInside(o, a, b, rp);
                if (inside >= POISON_FIRST_TICK) {
                    const int ticks = 1 + static_cast<int>((inside - POISON_FIRST_TICK) / 1.0f);
                    s.points -= ticks * o.damage;
                    if (s.points <= 0) {
                        why = "the way to " + objs_[static_cast<size_t>(t)].name + " through the poison " +
                              o.name + " takes all the player's points";
                        return false;
                    }
                }
                continue;
            }
            const float reach = rp + Radius(o, s);
            const float along =
                len > 1e-6f ? std::clamp(Vec2::Dot(o.pos - a, d) / (len * len), 0.0f, 1.0f) : 0.0f;
            if (Vec2::Distance(a + d * along, o.pos) < reach) contacts.push_back({along, ji});
        }
        std::sort(contacts.begin(), contacts.end(),
                  [](const Contact& x, const Contact& y) { return x.t < y.t; });
        contacts.push_back({1.0f, t});
        // Hunger: seconds since the last bite, at each touch on the way.
        const bool hunger = level_.mode == Mode::StayCarnage;
        const float speed = std::max(level_.player.speed, 0.01f);
        float sinceBite = s.hungry, lastAt = 0;
        for (const Contact& c : contacts) {
            if (Has(s.done, c.i)) continue;  // struck by lightning on the way
            const float at = StaySolver::TAP_TIME + len * c.t / speed;
            const Obj& o = objs_[static_cast<size_t>(c.i)];
            if (hunger && o.kind == Kind::Fish && sinceBite + at - lastAt >= level_.hungerTime) {
                why = "the hunger bar runs out before the fish reaches " + o.name + " (" +
                      std::to_string(static_cast<int>(std::ceil(sinceBite + at - lastAt))) +
                      " s without a bite; the bar lasts " +
                      std::to_string(static_cast<int>(level_.hungerTime)) + " s)";
                return false;
            }
            bool ate = false;
            float extra = 0;
            std::string inner;
            if (!Touch(s, c.i, inner, ate, extra)) {
                why = c.i == t ? inner : "on the way to " + objs_[static_cast<size_t>(t)].name + ", " + inner;
                return false;
            }
            if (ate) {
                sinceBite = 0;
                lastAt = at;
            }
            sinceBite += extra;
        }
        s.at = t;
        s.hungry = sinceBite + seconds - lastAt;
        if (hunger && s.hungry >= level_.hungerTime) {
            why = "the hunger bar runs out after the fish reaches " + objs_[static_cast<size_t>(t)].name;
            return false;
        }
        return true;
    }

    void NoteDeadEnd(const State& s, const std::string& why) {
        const int eaten = Eaten(s);
        if (eaten > bestEaten_ || bestWhy_.empty()) {
            bestEaten_ = eaten;
            const int layer = CurLayer(s);
            bestWhy_ = "then, with " + Points(s.points) + " on layer " + std::to_string(layer) + ", " + why;
        }
    }

    bool Dfs(State s, std::vector<int>& taps) {
        if (++positions_ >= StaySolver::MAX_POSITIONS) return false;
        if (level_.mode != Mode::StayCarnage) s.hungry = 0;  // only hunger levels count the seconds
        const int cur = CurLayer(s);
        if (cur >= static_cast<int>(level_.layers.size())) {
            win_ = taps;
            return true;
        }
        if (level_.mode == Mode::StayCarnage && s.hungry >= level_.hungerTime) {
            NoteDeadEnd(s, "the hunger bar has run out");
            return false;
        }
        const Key key{s.done,  s.points,
                      s.at,    static_cast<int>(s.power),
                      s.turns, static_cast<int>(std::floor(s.powerTime * 2))};
        if (auto it = lost_.find(key); it != lost_.end() && it->second <= s.hungry + 1e-4f) return false;

        // Fish first, smallest first; then boosts, scrolls, pearls, and decreases last.
        std::vector<int> order;
        for (size_t i = 0; i < objs_.size(); ++i) {
            const Obj& o = objs_[i];
            const int ii = static_cast<int>(i);
            if (Has(s.done, ii) || o.layer < 0 || o.layer > cur) continue;
            if (o.kind == Kind::Poison || o.kind == Kind::Bomb) continue;
            order.push_back(ii);
        }
        auto rank = [&](int i) {
            switch (objs_[static_cast<size_t>(i)].kind) {
                case Kind::Fish:
                    return 0;
                case Kind::Boost:
                    return 1;
                case Kind::Scroll:
                    return 2;
                case Kind::Pearl:
                    return 3;
                default:
                    return 4;
            }
        };
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            if (rank(x) != rank(y)) return rank(x) < rank(y);
            if (rank(x) == 0)
                return FishPoints(s, objs_[static_cast<size_t>(x)]) <
                       FishPoints(s, objs_[static_cast<size_t>(y)]);
            return false;
        });

        std::string firstWhy;
        for (int t : order) {
            State next = s;
            std::string why;
            if (!Dash(next, t, why)) {
                if (firstWhy.empty()) firstWhy = why;
                continue;
            }
            // Layers cleared by this tap open one after another, each after its pan.
            const int after = CurLayer(next);
            for (int c = cur + 1; c <= after && c < static_cast<int>(level_.layers.size()); ++c)
                next.hungry += pans_[static_cast<size_t>(c)];
            taps.push_back(t);
            if (Dfs(next, taps)) return true;
            taps.pop_back();
            if (positions_ >= StaySolver::MAX_POSITIONS) return false;
        }
        if (order.empty()) firstWhy = "nothing is left to tap";
        NoteDeadEnd(s, firstWhy.empty() ? "every way on is lost" : firstWhy);
        auto [it, fresh] = lost_.try_emplace(key, s.hungry);
        if (!fresh) it->second = std::min(it->second, s.hungry);
        return false;
    }

    const LevelData& level_;
    std::vector<Obj> objs_;
    std::vector<float> pans_;
    int fishTotal_ = 0;
    std::unordered_map<Key, float, KeyHash> lost_;
    size_t positions_ = 0;
    std::vector<int> win_;
    int bestEaten_ = -1;
    std::string bestWhy_;
};

}  // namespace

StayProof StaySolver::Solve(const LevelData& level) {
    Search search(level);
    if (search.TooBig()) {
        StayProof p;
        p.reason = "the level holds more than " + std::to_string(MAX_ENTITIES) +
                   " fish and items, too many to prove";
        return p;
    }
    return search.Run();
}

void StaySolver::Check(const LevelData& level, std::vector<LevelError>& errors) {
    if (!IsStayMode(level.mode) || level.layers.empty()) return;
    StayProof proof = Solve(level);
    if (!proof.winnable) errors.push_back({level.file, "layers", proof.reason});
}

}  // namespace reefbite
