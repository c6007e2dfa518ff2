#include "game/play/LevelViewCheck.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/Choices.h"
#include "engine/json/JsonReader.h"
#include "game/play/StayView.h"

namespace reefbite {

using engine::Vec2;

namespace {

/// A box wholly beyond one edge of the screen cannot be seen at all.
bool OutOfSight(const StayView::Box& box, const StayView::Box& screen) {
    return box.minY >= screen.maxY || box.maxY <= screen.minY || box.minX >= screen.maxX ||
           box.maxX <= screen.minX;
}

std::string At(Vec2 p) {
    return "[" + FormatNumber(p.x) + ", " + FormatNumber(p.y) + "]";
}

std::string Shows(const StayView::Box& v) {
    return "x " + FormatNumber(v.minX) + " to " + FormatNumber(v.maxX) + ", y " + FormatNumber(v.minY) +
           " to " + FormatNumber(v.maxY);
}

/// "under the hunger bar at the top": the lowest strip the HUD shows along the top in this level.
std::string UnderTop(const LevelData& level) {
    return std::string("under ") + StayView::LowestTopStrip(level.mode).what + " at the top";
}

/// Where a box lies that the visible area does not hold, in the player's words.
std::string Where(const LevelData& level, const StayView::Box& v, const StayView::Box& b) {
    if (b.minY >= v.maxY) return "above the screen";
    if (b.maxY <= v.minY) return "below the screen";
    if (b.maxY > v.maxY) return UnderTop(level);
    if (b.minY < v.minY) return "under the banner at the bottom";
    return "past the side of the screen";
}

bool IsItem(const EntityData& e) {
    return !std::holds_alternative<FishData>(e) && !std::holds_alternative<PoisonData>(e);
}

bool Crosses(float a0, float a1, float lo, float hi) {
    return a1 > lo && a0 < hi;
}

struct Label {
    size_t layer, index;
    StayView::Box box;
};

std::string LabelPath(const Label& l) {
    return "layers[" + std::to_string(l.layer) + "].enemies[" + std::to_string(l.index) + "]";
}

/// The pairs of labels that cover each other, lower index first, in order. A sweep along x: only labels
/// whose x ranges meet are compared.
std::vector<std::pair<size_t, size_t>> OverlappingLabels(const std::vector<Label>& labels) {
    std::vector<size_t> order(labels.size());
    float widest = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        order[i] = i;
        widest = std::max(widest, labels[i].box.maxX - labels[i].box.minX);
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return labels[a].box.minX < labels[b].box.minX || (labels[a].box.minX == labels[b].box.minX && a < b);
    });
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t k = 0; k < order.size(); ++k)
        for (size_t m = k + 1; m < order.size(); ++m) {
            const Label &a = labels[order[k]], &b = labels[order[m]];
            if (b.box.minX >= a.box.minX + widest) break;
            if (a.box.Overlaps(b.box))
                pairs.emplace_back(std::min(order[k], order[m]), std::max(order[k], order[m]));
        }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

}  // namespace

void LevelViewCheck::CheckLabels(const LevelData& level, std::vector<LevelError>& errors) {
    const auto cam = StayView::CameraPerLayer(level);
    // Each pair is told once, at the smallest text size where the two labels meet.
    std::vector<std::pair<size_t, size_t>> told;
    std::vector<Label> labels;
    // A hostile file of fish stacked on one spot would list every pair: the report tells the first
    // hundred.
    engine::JsonReport report(level.file, errors);
    for (size_t size = 0; size < std::size(Choices::TEXT_SCALES); ++size) {
        labels.clear();
        for (size_t k = 0; k < level.layers.size(); ++k)
            for (size_t i = 0; i < level.layers[k].enemies.size(); ++i)
                if (const auto* f = std::get_if<FishData>(&level.layers[k].enemies[i]))
                    labels.push_back(
                        {k, i,
                         StayView::FishLabel(
                             level, *f, level.layers[k].position + EntityPosition(level.layers[k].enemies[i]),
                             Choices::TEXT_SCALES[size])});
        for (auto [ia, ib] : OverlappingLabels(labels)) {
            if (std::binary_search(told.begin(), told.end(), std::make_pair(ia, ib))) continue;
            const Label &a = labels[ia], &b = labels[ib];
            // Both are on show while the earlier of the two layers is played, when the later one is then
            // in sight (a layer opens only after every fish of the one before it is gone).
            const size_t c = a.layer;
            const int points = StayView::FewestPointsAt(level, c);
            const float h = StayView::CameraHalfHeight(level, points), w = h * StayView::ASPECT;
            const StayView::Box screen{cam[c].x - w, cam[c].x + w, cam[c].y - h, cam[c].y + h};
            if (!screen.Overlaps(b.box)) continue;
            const std::string textSize =
                size == 0 ? "" : " at the " + std::string(Choices::TEXT_SIZE_NAMES[size]) + " text size";
            report.Error(LabelPath(b) + ".position", "its points label overlaps the label of the fish at " +
                                                         LabelPath(a) + " while layer " + std::to_string(c) +
                                                         " is played" + textSize + ": move the fish apart");
            told.insert(std::upper_bound(told.begin(), told.end(), std::make_pair(ia, ib)), {ia, ib});
        }
    }
}

void LevelViewCheck::CheckBodies(const LevelData& level, std::vector<LevelError>& errors) {
    struct Drawn {
        std::string path, name;  // name: "fish b (layers[0].enemies[1])"
        StayView::Body body;
        float reach;    // the farthest the body goes from its centre
        Vec2 at;        // where the fish stands
        float contact;  // its contact radius, grown with its points
    };
    std::vector<Drawn> drawn;
    auto add = [&](std::string path, std::string name, const StayView::Body& b, Vec2 at, float contact) {
        drawn.push_back({std::move(path), std::move(name), b, std::max(b.half.x, b.half.y), at, contact});
    };
    add("player", "the player's fish", StayView::PlayerBody(level), level.player.position,
        StayView::FISH_RADIUS * level.player.scale);
    for (size_t k = 0; k < level.layers.size(); ++k)
        for (size_t i = 0; i < level.layers[k].enemies.size(); ++i)
            if (const auto* f = std::get_if<FishData>(&level.layers[k].enemies[i])) {
                std::string path = "layers[" + std::to_string(k) + "].enemies[" + std::to_string(i) + "]";
                std::string name =
                    f->id.empty() ? "the fish at " + path : "fish " + f->id + " (" + path + ")";
                const Vec2 at = level.layers[k].position + f->position;
                add(std::move(path), std::move(name), StayView::FishBody(level, *f, at), at,
                    StayView::FISH_RADIUS * f->scale * StayView::Growth(level, f->point));
            }
    // A sweep along x: only bodies whose reaches meet along x are compared.
    std::vector<size_t> order(drawn.size());
    float widest = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        order[i] = i;
        widest = std::max(widest, drawn[i].reach);
    }
    auto left = [&](size_t i) { return drawn[i].body.centre.x - drawn[i].reach; };
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return left(a) < left(b) || (left(a) == left(b) && a < b); });
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t k = 0; k < order.size(); ++k)
        for (size_t m = k + 1; m < order.size(); ++m) {
            const size_t a = order[k], b = order[m];
            if (left(b) >= left(a) + 2 * drawn[a].reach + 2 * widest) break;
            if (drawn[a].body.Overlaps(drawn[b].body)) pairs.emplace_back(std::min(a, b), std::max(a, b));
        }
    std::sort(pairs.begin(), pairs.end());
    engine::JsonReport report(level.file, errors);
    for (auto [ia, ib] : pairs) {
        const Drawn &a = drawn[ia], &b = drawn[ib];
        // Fish whose contact circles meet are told to move apart already (LevelValidator).
        if (Vec2::Distance(a.at, b.at) < a.contact + b.contact) continue;
        const float by = a.body.Overlap(b.body);
        // Ellipses that only graze each other are not told.
        if (by < 0.01f) continue;
        report.Error(b.path + ".position",
                     "the drawn body of " + b.name + " overlaps that of " + a.name + " by " +
                         FormatNumber(by) + " (their middles " +
                         FormatNumber(engine::Vec2::Distance(a.body.centre, b.body.centre)) +
                         " apart): move them " + FormatNumber(by) + " further apart");
    }
}

void LevelViewCheck::Check(const LevelData& level, std::vector<LevelError>& errors) {
    if (IsStayMode(level.mode)) {
        CheckStayScreens(level, errors);
        CheckLabels(level, errors);
        CheckBodies(level, errors);
    } else
        CheckLanes(level, errors);
}

void LevelViewCheck::CheckStayScreens(const LevelData& level, std::vector<LevelError>& errors) {
    auto err = [&](const std::string& path, const std::string& reason) {
        errors.push_back({level.file, path, reason});
    };
    const auto cam = StayView::CameraPerLayer(level);
    const size_t n = level.layers.size();

    // The player's fish at the start.
    if (n > 0) {
        StayView::Box view = StayView::Visible(level, cam[0], level.player.point);
        StayView::Box body = StayView::PlayerExtent(level, level.player.position, level.player.point);
        if (!view.Contains(body))
            err("player.position", "the player's fish at " + At(level.player.position) + " is " +
                                       Where(level, view, body) + " (the first screen shows " + Shows(view) +
                                       ")");
    }

    for (size_t c = 0; c < n; ++c) {
        const int points = StayView::FewestPointsAt(level, c);
        const StayView::Box view = StayView::Visible(level, cam[c], points);
        const LayerData& layer = level.layers[c];
        for (size_t i = 0; i < layer.enemies.size(); ++i) {
            const EntityData& e = layer.enemies[i];
            if (std::holds_alternative<PoisonData>(e)) continue;
            const Vec2 world = layer.position + EntityPosition(e);
            const StayView::Box box = StayView::Extent(level, e, world);
            if (!view.Contains(box))
                err("layers[" + std::to_string(c) + "].enemies[" + std::to_string(i) + "].position",
                    std::string("the ") + EntityKind(e) + " at " + At(world) + " is " +
                        Where(level, view, box) + " while layer " + std::to_string(c) +
                        " is played (the screen shows " + Shows(view) + ")");
        }
        // Layers still to come are either in view whole, waiting behind their limits, or out of sight:
        // a fish half under the HUD, its label cut off, is neither.
        const float h = StayView::CameraHalfHeight(level, points), w = h * StayView::ASPECT;
        const StayView::Box screen{cam[c].x - w, cam[c].x + w, cam[c].y - h, cam[c].y + h};
        for (size_t k = c + 1; k < n; ++k)
            for (size_t i = 0; i < level.layers[k].enemies.size(); ++i) {
                const EntityData& e = level.layers[k].enemies[i];
                if (std::holds_alternative<PoisonData>(e)) continue;
                const Vec2 world = level.layers[k].position + EntityPosition(e);
                const StayView::Box box = StayView::Extent(level, e, world);
                if (!OutOfSight(box, screen) && !view.Contains(box))
                    err("layers[" + std::to_string(k) + "].enemies[" + std::to_string(i) + "].position",
                        std::string("the ") + EntityKind(e) + " at " + At(world) + ", of layer " +
                            std::to_string(k) + ", peeks out " +
                            (box.maxY > view.maxY ? UnderTop(level) : Where(level, view, box)) +
                            " while layer " + std::to_string(c) +
                            " is played: show it whole behind its limit or keep it out of sight");
            }
        // Items left on the layers before (a trap not taken, a boost kept for later) stay where they
        // were: after the pans they too are in view whole or out of sight, never half under the banner.
        for (size_t k = 0; k < c; ++k)
            for (size_t i = 0; i < level.layers[k].enemies.size(); ++i) {
                const EntityData& e = level.layers[k].enemies[i];
                if (!IsItem(e)) continue;
                const Vec2 world = level.layers[k].position + EntityPosition(e);
                const StayView::Box box = StayView::Extent(level, e, world);
                if (!OutOfSight(box, screen) && !view.Contains(box))
                    err("layers[" + std::to_string(k) + "].enemies[" + std::to_string(i) + "].position",
                        std::string("the ") + EntityKind(e) + " at " + At(world) + ", left on layer " +
                            std::to_string(k) + ", peeks out " + Where(level, view, box) + " while layer " +
                            std::to_string(c) + " is played: keep it in view after the pan or out of sight");
            }
        // The pan into layer c (there is none into the last layer) starts where the player's fish ate
        // the last thing of layer c - 1: that may be any fish or item of it.
        if (c >= 1 && c + 1 < n) {
            const LayerData& before = level.layers[c - 1];
            for (size_t i = 0; i < before.enemies.size(); ++i) {
                const EntityData& e = before.enemies[i];
                if (!std::holds_alternative<FishData>(e) && !IsItem(e)) continue;
                if (std::holds_alternative<BombData>(e)) continue;
                const Vec2 world = before.position + EntityPosition(e);
                const StayView::Box body = StayView::PlayerExtent(level, world, points);
                if (!view.Contains(body))
                    err("layers[" + std::to_string(c - 1) + "].enemies[" + std::to_string(i) + "].position",
                        "the pan to layer " + std::to_string(c) + " leaves the player's fish " +
                            Where(level, view, body) + " when it ate this " + EntityKind(e) + " at " +
                            At(world) + " last (the screen then shows " + Shows(view) + ")");
            }
        }
    }
}

void LevelViewCheck::CheckLanes(const LevelData& level, std::vector<LevelError>& errors) {
    const ZoneData& z = level.cameraZone;
    const float zx0 = z.center.x - z.size.x / 2, zx1 = z.center.x + z.size.x / 2;
    const float zy0 = z.center.y - z.size.y / 2, zy1 = z.center.y + z.size.y / 2;
    const std::string zone = "the camera zone (x " + FormatNumber(zx0) + " to " + FormatNumber(zx1) + ", y " +
                             FormatNumber(zy0) + " to " + FormatNumber(zy1) + ")";
    const std::string starve =
        ": they never enter it, so they never leave it and return to the pool, and the spawner runs dry";
    const auto& sp = level.spawners;
    for (size_t i = 0; i < sp.enemies.size(); ++i) {
        const auto& s = sp.enemies[i];
        const Vec2 start = s.position + s.spawnPos;
        const std::string path = "spawners.enemies[" + std::to_string(i) + "]";
        // A lane runs level from its spawn point to x = +100 (Right) or -100 (Left).
        const bool right = s.direction == EnemyDirection::Right;
        const float x0 = right ? start.x : -100.0f, x1 = right ? 100.0f : start.x;
        if (start.y <= zy0 || start.y >= zy1)
            errors.push_back(
                {level.file, path + ".position",
                 "its fish swim along y = " + FormatNumber(start.y) + ", outside " + zone + starve});
        else if (!Crosses(x0, x1, zx0, zx1))
            errors.push_back({level.file, path + ".direction",
                              "its fish start at x = " + FormatNumber(start.x) + " and swim " +
                                  (right ? "right" : "left") + ", away from " + zone + starve});
    }
    auto vertical = [&](const std::string& path, Vec2 pos, Vec2 area, ItemDirection dir) {
        const float ax0 = pos.x - area.x / 2, ax1 = pos.x + area.x / 2;
        const float ay0 = pos.y - area.y / 2, ay1 = pos.y + area.y / 2;
        const bool up = dir == ItemDirection::Up;
        if (!Crosses(ax0, ax1, zx0, zx1))
            errors.push_back({level.file, path + ".position",
                              "its spawn area (x " + FormatNumber(ax0) + " to " + FormatNumber(ax1) +
                                  ") lies beside " + zone + starve});
        else if (!Crosses(up ? ay0 : -100.0f, up ? 100.0f : ay1, zy0, zy1))
            errors.push_back({level.file, path + ".direction",
                              "what it releases at y " + FormatNumber(ay0) + " to " + FormatNumber(ay1) +
                                  " drifts " + (up ? "up" : "down") + ", away from " + zone + starve});
    };
    for (size_t i = 0; i < sp.items.size(); ++i)
        vertical("spawners.items[" + std::to_string(i) + "]", sp.items[i].position, sp.items[i].spawnArea,
                 sp.items[i].direction);
    for (size_t i = 0; i < sp.scrolls.size(); ++i)
        vertical("spawners.scrolls[" + std::to_string(i) + "]", sp.scrolls[i].position,
                 sp.scrolls[i].spawnArea, sp.scrolls[i].direction);
    for (size_t i = 0; i < sp.bombs.size(); ++i)
        vertical("spawners.bombs[" + std::to_string(i) + "]", sp.bombs[i].position, sp.bombs[i].spawnArea,
                 sp.bombs[i].direction);
}

}  // namespace reefbite
