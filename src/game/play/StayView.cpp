#include "game/play/StayView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "art/FishArt.h"

namespace reefbite {

using engine::Vec2;

int StayView::Steps(const std::vector<int>& table, int points) {
    int k = 0;
    for (int entry : table) {
        // An entry equal to the points counts as passed: with {10, 20, 30}, 20 points give 2
        // steps. Counting stops at the first entry not reached, so the table has to be ascending.
        if (points < entry) break;
        ++k;
    }
    return k;
}

const std::vector<int>& StayView::PointTable(const LevelData& level) {
    // Returns a reference that may point into `level`, so it mustn't outlive it.
    return level.isSetEvolve ? level.pointScale : DEFAULT_POINT_SCALE;
}

float StayView::Growth(const LevelData& level, int points) {
    return std::pow(GROWTH_PER_STEP, static_cast<float>(Steps(PointTable(level), points)));
}

float StayView::CameraHalfHeight(const LevelData& level, int playerPoints) {
    // After two steps the half height is 5 * 1.075 * 1.075, about 5.78.
    return HALF_HEIGHT * std::pow(ZOOM_PER_STEP, static_cast<float>(Steps(PointTable(level), playerPoints)));
}

std::vector<Vec2> StayView::LayerGroups(const LevelData& level) {
    std::vector<Vec2> groups;
    for (const LayerData& layer : level.layers) groups.push_back(layer.position);
    return groups;
}

std::vector<Vec2> StayView::CameraPerLayer(const LevelData& level) {
    return CameraPerLayer(LayerGroups(level));
}

std::vector<Vec2> StayView::CameraPerLayer(const std::vector<Vec2>& groups) {
    const size_t n = groups.size();
    // The first layer is seen from the origin, wherever its group stands.
    std::vector<Vec2> cam(n, Vec2{0, 0});
    for (size_t c = 1; c < n; ++c) {
        cam[c] = cam[c - 1];
        // The camera pans when a layer opens, except into the last one.
        if (c + 1 < n) cam[c] += groups[c] - groups[c - 1];
    }
    return cam;
}

int StayView::FewestPointsAt(const LevelData& level, size_t c) {
    // Targets are gathered from all layers, not just those before `c`, which keeps the result a
    // low estimate.
    std::set<std::string> struck;
    for (const auto& layer : level.layers)
        for (const auto& e : layer.enemies)
            if (const auto* s = std::get_if<ScrollData>(&e); s && s->scrollType == ScrollType::Black)
                for (const auto& d : s->damagedEnemies) struck.insert(d.target);
    int points = level.player.point;
    for (size_t i = 0; i < c && i < level.layers.size(); ++i)
        for (const auto& e : level.layers[i].enemies)
            if (const auto* f = std::get_if<FishData>(&e); f && (f->id.empty() || !struck.count(f->id)))
                points += f->point;
    return points;
}

std::vector<StayView::HudStrip> StayView::TopStrips(Mode mode) {
    std::vector<HudStrip> strips{BUTTONS_STRIP};
    if (mode == Mode::StayCarnage || mode == Mode::MoveCarnage) strips.push_back(HUNGER_STRIP);
    return strips;
}

StayView::HudStrip StayView::LowestTopStrip(Mode mode) {
    HudStrip lowest = BUTTONS_STRIP;
    for (const HudStrip& s : TopStrips(mode))
        if (s.bottom > lowest.bottom) lowest = s;
    return lowest;
}

StayView::Box StayView::Visible(const LevelData& level, Vec2 cam, int playerPoints) {
    const float h = CameraHalfHeight(level, playerPoints);
    const float w = h * ASPECT;
    // A fraction of the full screen height, hence the factor 2 * h below. With buttons only it is
    // 184 / 1920, which at h = 5 takes about 0.96 units off the top.
    const float top = (LowestTopStrip(level.mode).bottom + STRIP_CLEARANCE) / CANVAS_HEIGHT;
    return {cam.x - w, cam.x + w, cam.y - h + 2 * h * BOTTOM_BANNER, cam.y + h - 2 * h * top};
}

StayView::Box StayView::FishLabel(const LevelData& level, const FishData& f, Vec2 p, float textScale) {
    const float s = f.scale * Growth(level, f.point);
    const float half =
        0.5f * LABEL_DIGIT_WIDTH * s * textScale * static_cast<float>(std::to_string(f.point).size());
    const float middle = p.y + 0.5f * (FISH_LABEL_BOTTOM + FISH_LABEL_TOP) * s;
    const float halfHeight = 0.5f * (FISH_LABEL_TOP - FISH_LABEL_BOTTOM) * s * textScale;
    return {p.x - half, p.x + half, middle - halfHeight, middle + halfHeight};
}

StayView::Box StayView::Extent(const LevelData& level, const EntityData& e, Vec2 p) {
    if (const auto* f = std::get_if<FishData>(&e)) {
        const float s = f->scale * Growth(level, f->point);
        // The top edge is the label's, not the body's. The width is the body's alone, which a
        // label of up to seven digits fits within.
        return {p.x - FISH_HALF_LENGTH * s, p.x + FISH_HALF_LENGTH * s, p.y - FISH_BOTTOM * s,
                p.y + FISH_LABEL_TOP * s};
    }
    return {p.x - ITEM_HALF_WIDTH, p.x + ITEM_HALF_WIDTH, p.y - ITEM_BOTTOM, p.y + ITEM_TOP};
}

StayView::Box StayView::PlayerExtent(const LevelData& level, Vec2 p, int points) {
    // The player grows by its own table, which is the level's when the level sets one.
    const float s = level.player.scale * Growth(level, points);
    return {p.x - FISH_HALF_LENGTH * s, p.x + FISH_HALF_LENGTH * s, p.y - FISH_BOTTOM * s,
            p.y + FISH_LABEL_TOP * s};
}

namespace {

constexpr float DEG = 3.14159265f / 180.0f;

/// `p` in the body's own frame: along its length and height, in units of its half axes.
Vec2 Local(const StayView::Body& b, Vec2 p) {
    const Vec2 d = p - b.centre;
    const float c = std::cos(b.angle * DEG), s = std::sin(b.angle * DEG);
    return {(d.x * c + d.y * s) / b.half.x, (-d.x * s + d.y * c) / b.half.y};
}

/// A point of the body's outline, `k` of `n` round it.
Vec2 Outline(const StayView::Body& b, int k, int n) {
    const float t = 2 * 3.14159265f * static_cast<float>(k) / static_cast<float>(n);
    const Vec2 l{b.half.x * std::cos(t), b.half.y * std::sin(t)};
    const float c = std::cos(b.angle * DEG), s = std::sin(b.angle * DEG);
    return b.centre + Vec2{l.x * c - l.y * s, l.x * s + l.y * c};
}

/// A body as drawn from art bounds `art` (skeleton space, facing +x) scaled by `s` at `world`.
StayView::Body BodyFrom(const engine::Rect& art, float s, float angle, Vec2 world) {
    // A fish turned past the vertical is mirrored along its length: its tail offset turns with it,
    // its back stays up.
    Vec2 off = art.center * s;
    const bool mirrored = std::cos(angle * DEG) < 0;
    if (mirrored) off.y = -off.y;
    const float c = std::cos(angle * DEG), sn = std::sin(angle * DEG);
    return {world + Vec2{off.x * c - off.y * sn, off.x * sn + off.y * c}, art.size * (0.5f * s), angle};
}

}  // namespace

bool StayView::Body::Contains(Vec2 p) const {
    const Vec2 l = Local(*this, p);
    return l.x * l.x + l.y * l.y < 1;
}

bool StayView::Body::Overlaps(const Body& other) const {
    // Two ellipses overlap when an outline point of one lies inside the other, or one holds the
    // other's centre (one inside the other).
    constexpr int N = 96;
    if (Contains(other.centre) || other.Contains(centre)) return true;
    for (int k = 0; k < N; ++k)
        if (other.Contains(Outline(*this, k, N)) || Contains(Outline(other, k, N))) return true;
    return false;
}

float StayView::Body::Overlap(const Body& other) const {
    if (!Overlaps(other)) return 0;
    Vec2 dir = other.centre - centre;
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    dir = len > 1e-6f ? dir * (1 / len) : Vec2{1, 0};
    // Halve the gap between a shift that still overlaps and one that clears.
    float lo = 0, hi = 2 * (std::max(half.x, half.y) + std::max(other.half.x, other.half.y));
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        Body moved = other;
        moved.centre = other.centre + dir * mid;
        (Overlaps(moved) ? lo : hi) = mid;
    }
    return hi;
}

engine::Rect StayView::ArtBounds(int skinNum) {
    if (skinNum >= 0) return FishArt::Bounds(skinNum);
    // A random skin may be any species: the fish is taken as drawn with the mean of their bounds (a
    // swordfish's sword or an angel's tall fins reach past it by up to a unit at scale 1).
    static const engine::Rect mean = [] {
        Vec2 lo{0, 0}, hi{0, 0};
        const float share = 1.0f / static_cast<float>(FishArt::Count());
        for (int i = 0; i < FishArt::Count(); ++i) {
            lo = lo + FishArt::Bounds(i).Min() * share;
            hi = hi + FishArt::Bounds(i).Max() * share;
        }
        return engine::Rect{(lo + hi) * 0.5f, hi - lo};
    }();
    return mean;
}

StayView::Body StayView::FishBody(const LevelData& level, const FishData& f, Vec2 world) {
    return BodyFrom(ArtBounds(f.skinNum), f.scale * Growth(level, f.point), f.angle, world);
}

StayView::Body StayView::PlayerBody(const LevelData& level) {
    return BodyFrom(ArtBounds(-1), level.player.scale * Growth(level, level.player.point), 0,
                    level.player.position);
}

}  // namespace reefbite
