/*
 * Looks for levels that parse but would play badly: items that kill or do nothing, a fish goal the
 * lanes cannot supply, a boss too near the start or with an unreadable label, and objects hidden
 * behind the HUD. Check runs four passes in turn over the same read-only level. The passes share
 * nothing but the error list, which they only append to, so a pass that returns early does not
 * stop the next, and their order decides only the order of the messages. Distances and heights are
 * compared in world units, so HUD sizes given in canvas units are converted first.
 */
#include "game/play/LevelPlayCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/play/StayView.h"

namespace reefbite {

using engine::Vec2;

namespace {

// Indices are zero-based, so the third entity of the first layer is reported as
// layers[0].enemies[2].
std::string EntityPath(size_t layer, size_t i) {
    return "layers[" + std::to_string(layer) + "].enemies[" + std::to_string(i) + "]";
}

// Projects p onto the line through a and b, then clamps t to 0..1 so that a point past an end is
// measured to that end. With a (0,0), b (10,0) and p (13,4), t is 1.3, clamped to 1, and the
// result is 5. When a equals b, len2 is 0 and t stays 0, which avoids dividing by zero and gives
// the plain distance to a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t =
        len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return Vec2::Distance(p, a + ab * t);
}

}  // namespace

void LevelPlayCheck::Check(const LevelData& level, std::vector<LevelError>& errors) {
    CheckItems(level, errors);
    CheckGoalReach(level, errors);
    CheckBoss(level, errors);
    CheckUnderHud(level, errors);
}

// The lambda judges boosts and decreases alone; other entity kinds pass through without a message.
// Its tests are chained, so one item gives at most one error.
void LevelPlayCheck::CheckItems(const LevelData& level, std::vector<LevelError>& errors) {
    auto item = [&](const EntityData& e, const std::string& path) {
        if (const auto* b = std::get_if<BoostData>(&e)) {
            if (b->boostType == BoostType::Multiply && b->coef == 0)
                errors.push_back(
                    {level.file, path + ".coef", "a x0 boost takes every point: it kills the player"});
            else if ((b->boostType == BoostType::Multiply && b->coef == 1) ||
                     (b->boostType == BoostType::Add && b->coef == 0))
                errors.push_back({level.file, path + ".coef",
                                  "the boost gives nothing: a player who takes it "
                                  "learns nothing; give it a coef that helps"});
        } else if (const auto* d = std::get_if<DecreaseData>(&e)) {
            // The neutral value depends on the operation: 1 for multiply and divide, 0 for add and
            // subtract.
            if (d->decreaseType == DecreaseType::Divide && d->coef == 0)
                errors.push_back(
                    {level.file, path + ".coef", "a 1/0 decrease takes every point: it kills the player"});
            else if ((d->decreaseType == DecreaseType::Divide && d->coef == 1) ||
                     (d->decreaseType == DecreaseType::Subtract && d->coef == 0))
                errors.push_back({level.file, path + ".coef", "the decrease takes nothing: it is no trap"});
        }
    };
    for (size_t l = 0; l < level.layers.size(); ++l)
        for (size_t i = 0; i < level.layers[l].enemies.size(); ++i)
            item(level.layers[l].enemies[i], EntityPath(l, i));
    for (size_t i = 0; i < level.hazards.size(); ++i)
        item(level.hazards[i], "hazards[" + std::to_string(i) + "]");
}

// Applies to Classic1 outside the stay modes. Two lanes with rate 0.5 and 2 fish per time give 2
// fish a second, so the goal may be at most 2 * LONGEST_PLAY, a time in seconds. Without lanes the
// limit is 0, and any positive target is reported.
void LevelPlayCheck::CheckGoalReach(const LevelData& level, std::vector<LevelError>& errors) {
    if (IsStayMode(level.mode) || level.miniMode != MiniMode::Classic1) return;
    double perSecond = 0;
    // Negative values count as 0, so a bad lane cannot cancel the fish of another.
    for (const EnemySpawnerData& s : level.spawners.enemies)
        perSecond += std::max(0.0f, s.rate) * std::max(0, s.enemiesPerTime);
    const double most = perSecond * LONGEST_PLAY;
    if (level.targetEnemies > most)
        errors.push_back({level.file, "targetEnemies",
                          std::to_string(level.targetEnemies) + " fish is more than the lanes send in " +
                              FormatNumber(LONGEST_PLAY / 60) + " minutes (" +
                              std::to_string(std::lround(most)) +
                              "): the goal cannot be met in any game a player plays"});
}

void LevelPlayCheck::CheckBoss(const LevelData& level, std::vector<LevelError>& errors) {
    if (!level.boss) return;
    const FishData& boss = *level.boss;
    // endPos is an offset from the boss's position. A boss that does not move gets a segment of
    // zero length, which SegmentDistance accepts.
    const Vec2 end =
        boss.indicator && boss.indicator->isMove ? boss.position + boss.indicator->endPos : boss.position;
    const float d = SegmentDistance(level.player.position, boss.position, end);
    if (d < BOSS_CLEARANCE)
        errors.push_back({level.file, "boss.position",
                          "the boss comes within " + FormatNumber(d) +
                              " of where the player starts (at least " + FormatNumber(BOSS_CLEARANCE) +
                              " is needed): a player who swims the wrong way at once "
                              "is eaten before the level can be read"});
    // Its points label must be readable somewhere: inside the camera zone, clear of the HUD at the
    // top when the camera stands at the zone's top edge.
    const ZoneData& z = level.cameraZone;
    const StayView::Box label = StayView::FishLabel(level, boss, boss.position);
    const float top =
        z.center.y + z.size.y / 2 -
        2 * StayView::HALF_HEIGHT * (StayView::BUTTONS_STRIP.bottom + NOTCH) / StayView::CANVAS_HEIGHT;
    // A label counts as lost only when it lies wholly beyond the top limit or a side of the zone;
    // one that is partly inside passes. A boss with no positive points is reported here too.
    if (boss.point <= 0 || label.minY >= top || label.maxX <= z.center.x - z.size.x / 2 ||
        label.minX >= z.center.x + z.size.x / 2)
        errors.push_back({level.file, "boss.position",
                          "the boss's points label (y " + FormatNumber(label.minY) + " to " +
                              FormatNumber(label.maxY) +
                              ") can never be read clear of the HUD: the player must see what it takes"});
}

void LevelPlayCheck::CheckUnderHud(const LevelData& level, std::vector<LevelError>& errors) {
    if (IsStayMode(level.mode)) return;
    // The follow camera stops at the edges of its zone, so a thing this close to the zone's top or
    // bottom edge is under the HUD or the banner whenever the camera is as near it as it gets.
    const ZoneData& z = level.cameraZone;
    const bool counters = level.miniMode == MiniMode::Classic1 || level.miniMode == MiniMode::Classic2 ||
                          level.miniMode == MiniMode::Pearl;
    // MoveCarnage is tested before the counters, so its hunger strip wins whatever the mini mode.
    // The choice of `what` below must keep the same order, or the message would name the wrong
    // part of the HUD.
    const float strip = level.mode == Mode::MoveCarnage ? StayView::HUNGER_STRIP.bottom
                        : counters                      ? 240.0f
                                                        : StayView::BUTTONS_STRIP.bottom;
    // World units per canvas unit. If the view were 10 units tall on a canvas of 1000, a strip of
    // 150 would cover 1.5 units.
    const float unit = 2 * StayView::HALF_HEIGHT / StayView::CANVAS_HEIGHT;
    const float top = z.center.y + z.size.y / 2 - (strip + NOTCH + StayView::STRIP_CLEARANCE) * unit;
    // BOTTOM_BANNER is a fraction of the canvas height, while GESTURE_BAR is already in canvas
    // units.
    const float bottom =
        z.center.y - z.size.y / 2 + (StayView::BOTTOM_BANNER * StayView::CANVAS_HEIGHT + GESTURE_BAR) * unit;
    const char* what = level.mode == Mode::MoveCarnage ? "the hunger bar"
                       : counters                      ? "the goal counter"
                                                       : "the buttons";
    // Tests the object's edges but reports the limit for its position: with top 8 and ITEM_TOP 1,
    // an object at y 7.5 reaches 8.5 and is told to stay below 7. Touching the limit exactly
    // passes. If both edges fail, only the top is reported.
    auto place = [&](Vec2 p, const std::string& path, const char* kind) {
        if (p.y + StayView::ITEM_TOP > top)
            errors.push_back({level.file, path + ".position",
                              std::string("the ") + kind + " at y " + FormatNumber(p.y) + " is under " +
                                  what +
                                  " and a phone's notch even with the camera at the top of its zone (keep it "
                                  "below y " +
                                  FormatNumber(top - StayView::ITEM_TOP) + ")"});
        else if (p.y - StayView::ITEM_BOTTOM < bottom)
            errors.push_back(
                {level.file, path + ".position",
                 std::string("the ") + kind + " at y " + FormatNumber(p.y) +
                     " is under the banner and the gesture bar even with the camera at the bottom "
                     "of its zone (keep it above y " +
                     FormatNumber(bottom + StayView::ITEM_BOTTOM) + ")"});
    };
    for (size_t i = 0; i < level.pearlParent.size(); ++i)
        place(level.pearlParent[i].position, "pearlParent[" + std::to_string(i) + "]", "pearl");
    // Poison is exempt at any height; every other hazard must meet the same limits as the pearls.
    for (size_t i = 0; i < level.hazards.size(); ++i)
        if (!std::holds_alternative<PoisonData>(level.hazards[i]))
            place(EntityPosition(level.hazards[i]), "hazards[" + std::to_string(i) + "]",
                  EntityKind(level.hazards[i]));
}

}  // namespace reefbite
