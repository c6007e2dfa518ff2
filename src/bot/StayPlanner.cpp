/*
 * Plans the taps of a stay level by translating the view into the board of the game's own search
 * and translating the answer back. Next builds a fresh board on each call, runs the search within
 * the budget, and turns the pieces it names into indices of things. Nothing carries over from one
 * plan to the next; the members just hold the latest result for the accessors. When the search
 * offers no tap, a simple fallback picks a fish.
 */
#include "bot/StayPlanner.h"

#include <cmath>

#include "game/play/StayView.h"

namespace reefbite::bot {

namespace {

// The switch has no default, so a compiler can warn when a kind is added and not handled. A boss
// is an ordinary fish to the search.
StayPieceKind KindOf(ThingKind k) {
    switch (k) {
        case ThingKind::Fish:
        case ThingKind::Boss:
            return StayPieceKind::Fish;
        case ThingKind::Boost:
            return StayPieceKind::Boost;
        case ThingKind::Decrease:
            return StayPieceKind::Decrease;
        case ThingKind::Pearl:
            return StayPieceKind::Pearl;
        case ThingKind::Scroll:
            return StayPieceKind::Scroll;
        case ThingKind::Bomb:
            return StayPieceKind::Bomb;
        case ThingKind::Poison:
            return StayPieceKind::Poison;
    }
    return StayPieceKind::Fish;
}

/// The radius at no size step passed of something `radius` across with `points` on `table`.
float AtNoStep(float radius, const std::vector<int>& table, int points) {
    // Divides out one growth factor for each step the points have passed. With a factor of 1.5 and
    // two steps, a radius of 0.9 would go back to 0.4.
    return radius / std::pow(StayView::GROWTH_PER_STEP, static_cast<float>(StayView::Steps(table, points)));
}

}  // namespace

StayBoard StayPlanner::Board(const SceneView& view, std::vector<int>& thingOf) {
    StayBoard b;
    b.mode = view.mode;
    b.layerCount = view.layerCount;
    b.pans = view.pans;
    b.hungerTime = view.hungerTime;
    b.hungry = view.hungry;
    b.pointTable = view.pointTable;
    const PlayerView& p = view.player;
    b.start = p.pos;
    b.points = p.point;
    b.speed = p.speed;
    // Needs the point table copied above, since the steps are counted on it.
    b.reach = AtNoStep(p.radius, b.pointTable, p.point);
    if (p.carnage || p.shielded) {
        b.power = p.carnage ? StayPower::Rage : StayPower::Shield;
        // Zero means the view shows a power but no turn count for it, so one turn is assumed. The
        // -1 of a power that runs on seconds passes through unchanged.
        b.turns = p.powerTurns == 0 ? 1 : p.powerTurns;
        b.powerTime = p.powerTime;
    }
    thingOf.clear();
    std::vector<int> pieceOf(view.things.size(), -1);
    for (size_t i = 0; i < view.things.size(); ++i) {
        const Thing& t = view.things[i];
        StayPiece o;
        o.kind = KindOf(t.kind);
        // What is not placed in a layer (bombs, poison, anything spawned) is never tapped and need not
        // be eaten, but it is met on the way.
        const bool tapped = t.placed && o.kind != StayPieceKind::Bomb && o.kind != StayPieceKind::Poison;
        o.layer = tapped ? t.layer : -1;
        o.pos = t.pos;
        o.name = "thing " + std::to_string(i);
        o.point = t.point;
        // Only fish have their growth taken out; the radius of an item or bomb is used as it is.
        o.reach = o.kind == StayPieceKind::Fish ? AtNoStep(t.radius, b.pointTable, t.point) : t.radius;
        o.op = t.op;
        o.coef = t.coef;
        // Filled for every piece, but it means something only when the kind is Scroll, since `op`
        // holds other enums for other kinds.
        o.scroll = static_cast<ScrollType>(t.op);
        o.power = t.power;
        if (o.kind == StayPieceKind::Poison) {
            o.size = t.half * 2;
            o.damage = t.point;
        }
        pieceOf[i] = static_cast<int>(b.pieces.size());
        b.pieces.push_back(std::move(o));
        thingOf.push_back(static_cast<int>(i));
    }
    // Turns the links round, from what a scroll strikes to what strikes a fish, and needs all
    // pieces in place first. If thing 4 strikes fish 7 for 10, piece 7 receives {4, 10}.
    for (size_t i = 0; i < view.things.size(); ++i)
        for (auto [fish, damage] : view.things[i].strikes)
            if (fish >= 0 && static_cast<size_t>(fish) < pieceOf.size())
                b.pieces[static_cast<size_t>(pieceOf[static_cast<size_t>(fish)])].struckBy.push_back(
                    {pieceOf[i], damage});
    return b;
}

std::optional<int> StayPlanner::Next(const SceneView& view) {
    std::vector<int> thingOf;
    const StayBoard board = Board(view, thingOf);
    StaySearch::Options options;
    options.maxPositions = budget;
    options.collectPearls = true;
    const StayPlan found = StaySearch::Run(board, options);
    wins_ = found.winnable;
    plan_.clear();
    // The search answers in piece numbers, while callers index `view.things`.
    for (int piece : found.taps) plan_.push_back(thingOf[static_cast<size_t>(piece)]);
    if (!plan_.empty()) return plan_.front();
    // Nothing can be eaten safely: the last hope is the smallest fish of the open layer (the last
    // fish of a level fights, and a fight can be won).
    std::optional<int> smallest;
    for (int i = 0; i < static_cast<int>(view.things.size()); ++i) {
        const Thing& th = view.things[i];
        if (!th.placed || !IsFish(th.kind) || th.layer != view.curLayer) continue;
        // The comparison is strict, so among equal fish the first in the view is kept. `plan_`
        // stays empty when this fallback chooses.
        if (!smallest || th.point < view.things[*smallest].point) smallest = i;
    }
    return smallest;
}

}  // namespace reefbite::bot
