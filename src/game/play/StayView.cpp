/*
 * Computes screen geometry from level data, in world units. Points become size steps through the
 * level's table, and the steps scale both fish and camera height, so the visible area and the
 * boxes of fish rest on the same count. Camera positions come from the layer groups alone. Nothing
 * is stored between calls.
 */
#include "game/play/StayView.h"

#include <cmath>
#include <set>
#include <string>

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

StayView::Box StayView::FishLabel(const LevelData& level, const FishData& f, Vec2 p) {
    const float s = f.scale * Growth(level, f.point);
    // Half the label's width, as it is centred on the fish: 12 points at size 1 give 0.5 * 0.34 *
    // 2 = 0.34.
    const float half = 0.5f * LABEL_DIGIT_WIDTH * s * static_cast<float>(std::to_string(f.point).size());
    return {p.x - half, p.x + half, p.y + FISH_LABEL_BOTTOM * s, p.y + FISH_LABEL_TOP * s};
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

}  // namespace reefbite
