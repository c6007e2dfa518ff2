#pragma once
// The layer between what the scene shows and what the bot decides: it hands the planners the
// scene as a person of the given skill has taken it in (what was on screen a reaction time ago)
// and spoils the bot's taps and joystick headings as a finger does. The expert's view and aim go
// through untouched.
#include <cstdint>
#include <deque>

#include "bot/BotRandom.h"
#include "bot/SceneView.h"
#include "bot/Skill.h"

namespace reefbite::bot {

class SkillLimits {
public:
    /// The short side of a phone's screen held upright, in millimetres (a 6.1-inch phone).
    static constexpr float PHONE_WIDTH_MM = 65;

    SkillLimits(const SkillProfile& profile, std::uint64_t seed);
    const SkillProfile& profile() const { return profile_; }

    /// The view as the player has taken it in by now: the scene of a reaction time ago, only what
    /// was on the screen (the play state is the current one: a pan or a dialog stops the finger
    /// at once). Call once a frame.
    SceneView See(const SceneView& now);
    /// Forgets what was seen (the level starts again).
    void Forget() { past_.clear(); }
    /// Where a tap aimed at the screen point `aim` (pixels) lands on a screen `w` by `h` pixels.
    engine::Vec2 Touch(engine::Vec2 aim, float w, float h);
    /// The joystick direction a thumb gives when it means `dir` (a unit vector or zero).
    engine::Vec2 Steer(engine::Vec2 dir);

private:
    SkillProfile profile_;
    BotRandom random_;
    std::deque<SceneView> past_;
};

}  // namespace reefbite::bot
