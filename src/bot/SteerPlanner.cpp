/*
 * Chooses where the fish should swim by playing out short runs and comparing their scores. Choose
 * tries staying put and a ring of headings at two distances. Score moves a copy of the player
 * towards each target in small time steps while the things drift on at their measured velocities,
 * adding rewards and penalties as they meet. Neither method changes the planner, so each decision
 * rests on the view alone. The weights matter only relative to one another.
 */
#include "bot/SteerPlanner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/items/BoostItem.h"
#include "game/items/DecreaseItem.h"

namespace reefbite::bot {

using engine::Vec2;

namespace {

// Large enough to outweigh ordinary gains. Even the mildest fish collision, at the end of the
// horizon, costs about 1000 * 0.5 * 0.3 = 150, against 60 for a boss.
constexpr float kDeath = 1000;
constexpr float kPi = 3.14159265f;
// Headings lie 15 degrees apart; with the two lengths that makes 48 targets besides staying put.
constexpr int kHeadings = 24;
constexpr float kLengths[] = {1.2f, 3.0f};

bool IsMoveGoalFish(MiniMode goal) {
    return goal == MiniMode::Classic1;
}

/// What eating `fish` is worth to a fish of `point` points in a level with this goal.
float FishValue(const SceneView& v, const Thing& fish, long long point) {
    if (fish.kind == ThingKind::Boss) return 60;
    // The share compares the prey with the eater, capped at 1, and the floor of 1 avoids dividing
    // by zero. A 50-point fish is worth 1.25 to a 100-point player under Classic1 outside
    // survival, and 1.4 otherwise, before the carnage factor.
    const float share =
        std::min(1.0f, static_cast<float>(fish.point) / static_cast<float>(std::max(1LL, point)));
    float value = IsMoveGoalFish(v.goal) && !v.survival ? 1.0f + 0.5f * share : 0.4f + 2.0f * share;
    if (v.mode == Mode::StayCarnage || v.mode == Mode::MoveCarnage) value *= 1.5f;
    return value;
}

Vec2 ClampTo(const engine::Rect& r, Vec2 p, float margin) {
    const Vec2 lo = r.Min() + Vec2{margin, margin}, hi = r.Max() - Vec2{margin, margin};
    // If the box is narrower than two margins, `lo` passes `hi`, which std::clamp does not allow.
    // Raising the upper bound to `lo` pins the point there instead.
    return {std::clamp(p.x, lo.x, std::max(lo.x, hi.x)), std::clamp(p.y, lo.y, std::max(lo.y, hi.y))};
}

bool InBox(Vec2 p, const Thing& box, float grow) {
    return std::fabs(p.x - box.pos.x) <= box.half.x + grow && std::fabs(p.y - box.pos.y) <= box.half.y + grow;
}

/// Where the fish may be: the zone, and in survival also the part of the view the joystick allows
/// (the joystick does not stop at the zone's edge, but fish come in past it).
engine::Rect Reach(const SceneView& v) {
    if (!v.survival) return v.zone;
    Vec2 lo = v.view.Min() + Vec2{v.view.size.x * v.viewportMin.x, v.view.size.y * v.viewportMin.y};
    Vec2 hi = v.view.Min() + Vec2{v.view.size.x * v.viewportMax.x, v.view.size.y * v.viewportMax.y};
    const Vec2 zlo = v.zone.Min(), zhi = v.zone.Max();
    // The two areas are intersected only when they overlap; otherwise the joystick's part of the
    // view is used alone, so the result never has a negative size from a failed overlap.
    if (std::max(lo.x, zlo.x) < std::min(hi.x, zhi.x) && std::max(lo.y, zlo.y) < std::min(hi.y, zhi.y)) {
        lo = {std::max(lo.x, zlo.x), std::max(lo.y, zlo.y)};
        hi = {std::min(hi.x, zhi.x), std::min(hi.y, zhi.y)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace

// Higher is better. A deadly meeting ends the run at once with its penalty, so nothing gained
// later can make up for it.
float SteerPlanner::Score(const SceneView& v, Vec2 target) const {
    const engine::Rect reach = Reach(v);
    const float rp = v.player.radius;
    target = ClampTo(reach, target, rp * 0.5f);
    Vec2 p = v.player.pos;
    // A working copy, because points won during the run decide what can be eaten next. The running
    // total is kept in a wider type and capped when copied back.
    PlayerView me = v.player;
    long long point = me.point;
    std::vector<bool> gone(v.things.size(), false);
    float score = 0;
    // Rounding keeps a float quotient such as 9.9999 from losing the last step.
    const int steps = static_cast<int>(std::lround(horizon / step));
    for (int k = 1; k <= steps; ++k) {
        const float t = k * step;
        const Vec2 d = target - p;
        const float len = d.Length(), run = me.speed * step;
        // Stops at the target instead of overshooting. The division happens only when the distance
        // exceeds one step's travel, so a fish that has already arrived does not divide by zero.
        p = len > run ? p + d * (run / len) : target;
        // Falls from nearly 1 at the first step to 0.5 at the horizon.
        const float late = 1.0f - 0.5f * t / horizon;  // what happens sooner is surer
        for (size_t i = 0; i < v.things.size(); ++i) {
            if (gone[i]) continue;
            const Thing& th = v.things[i];
            if (th.kind == ThingKind::Poison) {
                // Poison is never marked gone, so it costs again at each step inside: about 4 per
                // second, before the discount.
                if (InBox(p, th, rp * 0.8f)) score -= 4.0f * step * late;
                continue;
            }
            const Vec2 at = th.pos + th.vel * t;
            const float dist = (at - p).Length();
            const float touch = rp + th.radius;
            switch (th.kind) {
                case ThingKind::Fish:
                case ThingKind::Boss: {
                    me.point = static_cast<int>(std::min<long long>(point, 2147483647LL));
                    if (CanEat(me, th, v.survival)) {
                        // Prey has to overlap by 0.1 before it counts, while danger below counts
                        // before contact, so doubt works against the run in both cases.
                        if (dist < touch - 0.1f) {
                            score += FishValue(v, th, point) * late;
                            // Growth takes effect within the run: a 10-point fish that eats a 5
                            // has 15 and can then take a 12. Survival compares size steps, so its
                            // points are left alone.
                            point += v.survival ? 0 : th.point;
                            gone[i] = true;
                        }
                    } else if (!(v.survival && me.shielded)) {
                        // Keep a margin that grows with how far ahead this is.
                        const float margin = 0.2f + 0.45f * t;
                        if (dist < touch + margin) {
                            const float closeness = 1.0f - std::max(0.0f, dist - touch) / margin;
                            // One second ahead the margin is 0.65. A gap of 0.325 gives a
                            // closeness of 0.5 and a factor of 0.65, so among deadly runs the one
                            // that passes farther off or is caught later still scores better.
                            score -= kDeath * late * (0.3f + 0.7f * closeness);
                            return score;
                        }
                    }
                    break;
                }
                case ThingKind::Bomb:
                    // A shield covers bombs in any mode, whereas against fish it is counted only
                    // in survival.
                    if (dist < touch + 0.35f && !me.shielded) {
                        score -= kDeath * late;
                        return score;
                    }
                    break;
                default:
                    // This break leaves the switch, not the loop over things. An item that is
                    // touched is marked gone first, so it counts once per run.
                    if (dist >= touch - 0.05f) break;
                    gone[i] = true;
                    if (th.kind == ThingKind::Boost) {
                        const long long after =
                            BoostItem::Apply(static_cast<BoostType>(th.op), static_cast<int>(point), th.coef);
                        // The gain is taken relative to the current points and capped at doubling:
                        // going from 100 to 150 adds 0.5 + 3 * 0.5 = 2, before the discount.
                        score += (0.5f + 3.0f * std::min(1.0f, static_cast<float>(after - point) /
                                                                   std::max(1LL, point))) *
                                 late;
                        point = after;
                    } else if (th.kind == ThingKind::Decrease) {
                        const long long after = DecreaseItem::Apply(static_cast<DecreaseType>(th.op),
                                                                    static_cast<int>(point), th.coef);
                        // Dropping to zero points or less is scored as a death. A smaller loss
                        // costs its share, so 25 out of 100 costs 1 before the discount.
                        if (after <= 0) return score - kDeath * late;
                        score -= 4.0f * late * static_cast<float>(point - after) / std::max(1LL, point);
                        point = after;
                    } else if (th.kind == ThingKind::Pearl) {
                        score += (v.goal == MiniMode::Pearl ? 8.0f : 1.5f) * late;
                    } else if (th.kind == ThingKind::Scroll) {
                        score += 1.5f * late;
                    }
            }
        }
    }
    // Where the run leaves the fish: near prey worth having, away from what could catch it, and
    // off the edges.
    me.point = static_cast<int>(std::min<long long>(point, 2147483647LL));
    // Keeps the best single attraction and not a sum, so a crowd of poor prey cannot outweigh one
    // good fish. Threats, by contrast, add up: one at distance 2 costs 2.5 / 5 = 0.5.
    float pull = 0;
    for (size_t i = 0; i < v.things.size(); ++i) {
        const Thing& th = v.things[i];
        if (gone[i]) continue;
        const Vec2 at = th.pos + th.vel * horizon;
        const float dist = (at - p).Length();
        if (IsFish(th.kind)) {
            if (CanEat(me, th, v.survival))
                pull = std::max(pull, FishValue(v, th, point) / (1.0f + dist));
            else if (!(v.survival && me.shielded))
                score -= 2.5f / (1.0f + dist * dist);
        } else if (th.kind == ThingKind::Pearl || th.kind == ThingKind::Boost ||
                   th.kind == ThingKind::Scroll) {
            pull = std::max(pull, (v.goal == MiniMode::Pearl && th.kind == ThingKind::Pearl ? 4.0f : 0.8f) /
                                      (1.0f + dist));
        }
    }
    score += 0.8f * pull;
    const Vec2 lo = reach.Min(), hi = reach.Max();
    const float edge = std::min({p.x - lo.x, hi.x - p.x, p.y - lo.y, hi.y - p.y});
    // Fish come in over the edges without warning: keep off them.
    constexpr float kEdge = 1.5f;
    // At 0.75 from the nearest edge the cost is 0.6; on or past the edge it stays at the full 1.2.
    if (edge < kEdge) score -= 1.2f * (kEdge - std::max(0.0f, edge)) / kEdge;
    return score;
}

// Staying put is the score to beat and is not checked with `usable`, so there is an answer even
// when every other target is refused.
SteerPlanner::Choice SteerPlanner::Choose(const SceneView& v, const std::function<bool(Vec2)>& usable) const {
    Choice best;
    best.target = v.player.pos;
    best.still = true;
    best.score = Score(v, v.player.pos);
    bool have = true;
    for (float length : kLengths) {
        for (int h = 0; h < kHeadings; ++h) {
            const float a = 2 * kPi * static_cast<float>(h) / kHeadings;
            const Vec2 target = v.player.pos + Vec2{std::cos(a), std::sin(a)} * length;
            float s = Score(v, target);
            // Keeping to the way it is already going saves a tap and looks calmer.
            if (v.player.moving && (target - v.player.target).Length() < 0.8f) s += 0.05f;
            // Ties keep the earlier choice, which favours staying still. Comparing scores first
            // means the callback is asked only about targets that would win, and an empty callback
            // accepts them all.
            if (have && s <= best.score) continue;
            if (usable && !usable(target)) continue;
            best = {target, false, s};
            have = true;
        }
    }
    return best;
}

}  // namespace reefbite::bot
