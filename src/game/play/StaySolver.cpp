/*
 * Turns a level into the board the tap search plays on and turns the search's plan back into
 * names. Check filters out levels that need no proof and calls Solve, which builds the board, runs
 * StaySearch on it and copies the outcome into a StayProof. Pieces are known to the search only by
 * their index, so the order in which Board adds them ties together the lightning links, the taps
 * and the names in the proof.
 */
#include "game/play/StaySolver.h"

#include "game/play/StayView.h"

namespace reefbite {

using engine::Vec2;

namespace {

/// The piece of a placed entity or hazard at `origin` (its layer's group), named by its id or path.
StayPiece PieceOf(const EntityData& e, int layer, Vec2 origin, const std::string& path) {
    StayPiece o;
    o.layer = layer;
    o.pos = origin + EntityPosition(e);
    o.name = EntityId(e).empty() ? path : EntityId(e);
    // The item radius is set before the visit, and only the fish overload replaces it, so a new
    // kind of item gets it without further code.
    o.reach = StayView::ITEM_RADIUS;
    struct V {
        StayPiece& o;
        void operator()(const FishData& f) const {
            o.kind = StayPieceKind::Fish;
            o.point = f.point;
            // Only the file's scale goes in here; growth by size steps is left out, because the
            // board's reach is defined at no step passed.
            o.reach = StayView::FISH_RADIUS * f.scale;
        }
        void operator()(const BoostData& b) const {
            o.kind = StayPieceKind::Boost;
            o.op = static_cast<int>(b.boostType);
            o.coef = b.coef;
            o.mutant = b.effect == ItemEffect::Mutant;
        }
        void operator()(const DecreaseData& d) const {
            o.kind = StayPieceKind::Decrease;
            o.op = static_cast<int>(d.decreaseType);
            o.coef = d.coef;
            o.mutant = d.effect == ItemEffect::Mutant;
        }
        void operator()(const PearlData& p) const {
            o.kind = StayPieceKind::Pearl;
            o.point = p.pearl;
        }
        void operator()(const ScrollData& s) const {
            o.kind = StayPieceKind::Scroll;
            o.scroll = s.scrollType;
            // The power is filled in only for red and blue scrolls; for other types it keeps its
            // default.
            if (s.scrollType == ScrollType::Red) o.power = s.carnage;
            if (s.scrollType == ScrollType::Blue) o.power = s.shield;
        }
        void operator()(const BombData&) const { o.kind = StayPieceKind::Bomb; }
        void operator()(const PoisonData& p) const {
            o.kind = StayPieceKind::Poison;
            o.size = p.size;
            o.damage = p.damePerSec;
        }
    };
    // std::visit needs an overload for every alternative of EntityData, so a type added there
    // won't compile until V handles it.
    std::visit(V{o}, e);
    return o;
}

}  // namespace

StayBoard StaySolver::Board(const LevelData& level) {
    StayBoard b;
    b.mode = level.mode;
    b.layerCount = static_cast<int>(level.layers.size());
    b.hungerTime = level.hungerTime;
    b.pointTable = StayView::PointTable(level);
    b.start = level.player.position;
    b.points = level.player.point;
    b.speed = level.player.speed;
    b.reach = StayView::FISH_RADIUS * level.player.scale;
    // Runs parallel to b.pieces: data[i] is the source of piece i, so every push to one needs a
    // push to the other. The pointers refer into `level`, which isn't changed here.
    std::vector<const EntityData*> data;
    for (size_t li = 0; li < level.layers.size(); ++li)
        for (size_t ei = 0; ei < level.layers[li].enemies.size(); ++ei) {
            b.pieces.push_back(
                PieceOf(level.layers[li].enemies[ei], static_cast<int>(li), level.layers[li].position,
                        "layers[" + std::to_string(li) + "].enemies[" + std::to_string(ei) + "]"));
            data.push_back(&level.layers[li].enemies[ei]);
        }
    for (size_t i = 0; i < level.hazards.size(); ++i) {
        // Hazards follow all layer entities, so with layers of 3 and 2 entities the first hazard
        // is piece 5. Their origin is zero because they belong to no layer group.
        b.pieces.push_back(PieceOf(level.hazards[i], -1, Vec2{0, 0}, "hazards[" + std::to_string(i) + "]"));
        data.push_back(&level.hazards[i]);
    }
    // Lightning targets, by id.
    for (size_t s = 0; s < data.size(); ++s) {
        const auto* scroll = std::get_if<ScrollData>(data[s]);
        if (!scroll || scroll->scrollType != ScrollType::Black) continue;
        for (const auto& d : scroll->damagedEnemies)
            for (size_t f = 0; f < data.size(); ++f)
                if (b.pieces[f].kind == StayPieceKind::Fish && EntityId(*data[f]) == d.target)
                    b.pieces[f].struckBy.push_back({static_cast<int>(s), d.damage});
    }
    b.pans = StaySearch::OpenSeconds(StayView::LayerGroups(level), level.isChains);
    return b;
}

StayProof StaySolver::Solve(const LevelData& level) {
    const StayBoard board = Board(level);
    StaySearch::Options options;
    options.maxPositions = MAX_POSITIONS;
    const StayPlan plan = StaySearch::Run(board, options);
    StayProof proof;
    proof.winnable = plan.winnable;
    proof.positions = plan.positions;
    proof.reason = plan.reason;
    // Without a win the plan's taps hold only the order that got furthest, so they are kept out of
    // the proof.
    if (plan.winnable)
        for (int i : plan.taps) proof.taps.push_back(board.pieces[static_cast<size_t>(i)].name);
    return proof;
}

void StaySolver::Check(const LevelData& level, std::vector<LevelError>& errors) {
    // Other modes and levels without layers return before the costly search and add no error.
    if (!IsStayMode(level.mode) || level.layers.empty()) return;
    StayProof proof = Solve(level);
    if (!proof.winnable) errors.push_back({level.file, "layers", proof.reason});
}

}  // namespace reefbite
