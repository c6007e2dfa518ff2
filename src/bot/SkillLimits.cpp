/*
 * Turns the current scene into what a player of limited skill has noticed, and puts random error
 * on that player's taps and steering. See queues recent scenes and hands out an old one, so it
 * relies on one call a frame. Touch and Steer draw from one shared generator, so their order of
 * calls decides which draw each gets.
 */
#include "bot/SkillLimits.h"

#include <algorithm>
#include <cmath>

namespace reefbite::bot {

using engine::Vec2;

SkillLimits::SkillLimits(const SkillProfile& profile, std::uint64_t seed)
    : profile_(profile), random_(seed) {}

SceneView SkillLimits::See(const SceneView& now) {
    // Frames at 60 a second: a reaction of 0.25 gives 15, so 16 views are kept and the front is 15
    // calls old. Until the queue fills, the oldest view stands in.
    const size_t delay = static_cast<size_t>(std::lround(profile_.reaction * 60.0f));
    past_.push_back(now);
    while (past_.size() > delay + 1) past_.pop_front();
    SceneView seen = past_.front();
    seen.ready = now.ready;
    seen.playing = now.playing;
    seen.won = now.won;
    seen.lost = now.lost;
    if (profile_.seesOffScreen) return seen;
    // Off the screen: gone from the view; a scroll's strikes keep pointing at the same fish.
    std::vector<int> newIndex(seen.things.size(), -1);
    std::vector<Thing> kept;
    for (size_t i = 0; i < seen.things.size(); ++i) {
        if (!seen.view.Contains(seen.things[i].pos)) continue;
        newIndex[i] = static_cast<int>(kept.size());
        kept.push_back(std::move(seen.things[i]));
    }
    // Needs the finished newIndex, as a strike may point to a later thing. With thing 1 of three
    // dropped, a strike on 2 becomes 1 and a strike on 1 goes.
    for (Thing& t : kept) {
        std::vector<std::pair<int, int>> strikes;
        for (auto [fish, damage] : t.strikes)
            if (fish >= 0 && static_cast<size_t>(fish) < newIndex.size() && newIndex[fish] >= 0)
                strikes.push_back({newIndex[fish], damage});
        t.strikes = std::move(strikes);
    }
    seen.things = std::move(kept);
    return seen;
}

Vec2 SkillLimits::Touch(Vec2 aim, float w, float h) {
    if (profile_.touchMm <= 0) return aim;
    const float pxPerMm = std::min(w, h) / PHONE_WIDTH_MM;
    const float sigma = profile_.touchMm * pxPerMm;
    const float dx = static_cast<float>(random_.Gauss()) * sigma;
    const float dy = static_cast<float>(random_.Gauss()) * sigma;
    return {std::clamp(aim.x + dx, 0.0f, w - 1), std::clamp(aim.y + dy, 0.0f, h - 1)};
}

Vec2 SkillLimits::Steer(Vec2 dir) {
    if (profile_.headingDeg <= 0 || dir.Length() < 1e-4f) return dir;
    const float a = static_cast<float>(random_.Gauss()) * profile_.headingDeg * 3.14159265f / 180;
    const float c = std::cos(a), s = std::sin(a);
    return {dir.x * c - dir.y * s, dir.x * s + dir.y * c};
}

}  // namespace reefbite::bot
