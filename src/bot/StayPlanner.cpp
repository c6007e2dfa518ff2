#include "bot/StayPlanner.h"

#include <algorithm>
#include <climits>

#include "game/items/BoostItem.h"
#include "game/items/DecreaseItem.h"

namespace reefbite::bot {

using engine::Vec2;

namespace {

/// Where along the dash from `a` to `b` (0..1) it comes closest to `p`, and how close.
float Closest(Vec2 a, Vec2 b, Vec2 p, float& dist) {
    const Vec2 d = b - a;
    const float len2 = d.SqrLength();
    float t = len2 > 1e-9f ? std::clamp(Vec2::Dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    dist = (a + d * t - p).Length();
    return t;
}

/// The length of the dash from `a` to `b` that runs inside the box of `poison`, and where it enters.
float InsideLength(Vec2 a, Vec2 b, const Thing& poison, float& enter) {
    constexpr int kSamples = 24;
    const Vec2 lo = poison.pos - poison.half, hi = poison.pos + poison.half;
    int inside = 0;
    enter = 2;
    for (int i = 0; i <= kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        const Vec2 p = a + (b - a) * t;
        if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) {
            ++inside;
            enter = std::min(enter, t);
        }
    }
    return (b - a).Length() * static_cast<float>(inside) / (kSamples + 1);
}

long long Clamp(long long v) {
    return std::min<long long>(v, INT_MAX);
}

}  // namespace

bool StayPlanner::Dash(const SceneView& view, int target, State& s, float radius) {
    const Vec2 from = s.pos, to = view.things[target].pos;
    struct Met {
        float t;
        int index;
        float inside;
    };
    std::vector<Met> met;
    for (int i = 0; i < static_cast<int>(view.things.size()); ++i) {
        if (s.taken[i]) continue;
        const Thing& th = view.things[i];
        if (th.kind == ThingKind::Poison) {
            float enter = 2;
            const float inside = InsideLength(from, to, th, enter);
            if (inside > 0) met.push_back({enter, i, inside});
            continue;
        }
        float dist = 0;
        const float t = i == target ? 1.0f : Closest(from, to, th.pos, dist);
        if (i == target || dist < radius + th.radius) met.push_back({t, i, 0});
    }
    std::stable_sort(met.begin(), met.end(), [](const Met& a, const Met& b) { return a.t < b.t; });
    const float speed = std::max(0.1f, view.player.speed);
    for (const Met& m : met) {
        const Thing& th = view.things[m.index];
        switch (th.kind) {
            case ThingKind::Fish:
            case ThingKind::Boss: {
                PlayerView p = view.player;
                p.point = static_cast<int>(s.point);
                p.carnage = s.carnageTurns > 0;
                if (!CanEat(p, th, false)) return false;
                s.point = Clamp(s.point + th.point);
                if (s.carnageTurns > 0) --s.carnageTurns;
                break;
            }
            case ThingKind::Boost:
                s.point = BoostItem::Apply(static_cast<BoostType>(th.op), static_cast<int>(s.point), th.coef);
                break;
            case ThingKind::Decrease:
                s.point =
                    DecreaseItem::Apply(static_cast<DecreaseType>(th.op), static_cast<int>(s.point), th.coef);
                if (s.point <= 0) return false;
                break;
            case ThingKind::Pearl:
                s.pearls += th.point;
                break;
            case ThingKind::Scroll:
                if (static_cast<ScrollType>(th.op) == ScrollType::Red) s.carnageTurns += std::max(1, th.coef);
                break;
            case ThingKind::Bomb:
                if (!view.player.shielded) return false;
                break;
            case ThingKind::Poison:
                s.point -= static_cast<long long>(th.point * m.inside / speed) + 1;
                if (s.point <= 0) return false;
                continue;  // the poison stays
        }
        s.taken[m.index] = true;
    }
    s.pos = to;
    return true;
}

int StayPlanner::FishLeft(const SceneView& view, const State& s, int layer) const {
    int n = 0;
    for (size_t i = 0; i < view.things.size(); ++i)
        if (!s.taken[i] && view.things[i].placed && IsFish(view.things[i].kind) &&
            (layer < 0 || view.things[i].layer == layer))
            ++n;
    return n;
}

bool StayPlanner::Better(const Result& a, const Result& b) const {
    if (a.wins != b.wins) return a.wins;
    if (a.wins) {
        if (a.pearls != b.pearls) return a.pearls > b.pearls;
        return a.point > b.point;
    }
    // Without a win: the most fish eaten, then the biggest fish.
    if (a.order.size() != b.order.size()) return a.order.size() > b.order.size();
    return a.point > b.point;
}

void StayPlanner::Search(const SceneView& view, State& s, std::vector<int>& order, int depth) {
    if (++nodes_ > budget) return;
    Result here;
    here.wins = FishLeft(view, s, -1) == 0;
    here.pearls = s.pearls;
    here.point = s.point;
    here.order = order;
    if (best_.order.empty() || Better(here, best_)) best_ = here;
    if (here.wins) return;

    // Tappable: what lies in the open layer. Fish first, smallest first; then pearls, boosts,
    // scrolls. Decreases, bombs and poison are never tapped.
    std::vector<int> options;
    for (int i = 0; i < static_cast<int>(view.things.size()); ++i) {
        const Thing& th = view.things[i];
        if (s.taken[i] || !th.placed || th.layer != s.layer) continue;
        if (th.kind == ThingKind::Decrease || th.kind == ThingKind::Bomb || th.kind == ThingKind::Poison)
            continue;
        options.push_back(i);
    }
    auto rank = [&](int i) {
        switch (view.things[i].kind) {
            case ThingKind::Fish:
            case ThingKind::Boss:
                return 0;
            case ThingKind::Pearl:
                return 1;
            case ThingKind::Boost:
                return 2;
            default:
                return 3;
        }
    };
    std::stable_sort(options.begin(), options.end(), [&](int a, int b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return view.things[a].point < view.things[b].point;
    });
    for (int i : options) {
        if (nodes_ > budget) return;
        State next = s;
        if (!Dash(view, i, next, view.player.radius)) continue;
        while (next.layer < view.layerCount && FishLeft(view, next, next.layer) == 0) ++next.layer;
        order.push_back(i);
        Search(view, next, order, depth + 1);
        order.pop_back();
        if (best_.wins && nodes_ > budget / 2) return;
    }
}

std::optional<int> StayPlanner::Next(const SceneView& view) {
    best_ = Result{};
    nodes_ = 0;
    State s;
    s.pos = view.player.pos;
    s.point = view.player.point;
    s.layer = view.curLayer;
    s.carnageTurns = view.player.carnage ? 1 : 0;
    s.taken.assign(view.things.size(), false);
    std::vector<int> order;
    Search(view, s, order, 0);
    if (!best_.order.empty()) return best_.order.front();
    // Nothing can be eaten safely: the last hope is the smallest fish of the open layer (the last
    // fish of a level fights, and a fight can be won).
    std::optional<int> smallest;
    for (int i = 0; i < static_cast<int>(view.things.size()); ++i) {
        const Thing& th = view.things[i];
        if (!th.placed || !IsFish(th.kind) || th.layer != view.curLayer) continue;
        if (!smallest || th.point < view.things[*smallest].point) smallest = i;
    }
    return smallest;
}

}  // namespace reefbite::bot
