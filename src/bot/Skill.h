#pragma once
// How well the autoplay bot plays: the limits of a person's eye, hand and patience, in numbers.
// The expert has none of them (it is the proof that a level can be won); casual and novice take
// their reaction time, touch error and look-ahead from measures of people playing on phones (the
// README's bot section gives the sources). Idle and greedy are the report's baselines: no input
// at all, and tapping only fish, smallest first.
#include <optional>
#include <string>

namespace reefbite::bot {

enum class Skill { Idle, Greedy, Novice, Casual, Expert };

struct SkillProfile {
    Skill skill = Skill::Expert;
    /// Seconds from something showing on screen to the tap it calls for.
    float reaction = 0;
    /// Spread (one standard deviation) of where a tap lands around its aim, in millimetres of glass.
    float touchMm = 0;
    /// Spread of the joystick's heading around the one meant, in degrees.
    float headingDeg = 0;
    /// Whether the bot also notices things a unit past the edge of the screen (a person sees only
    /// the screen).
    bool seesOffScreen = true;
    /// Move levels: seconds it looks ahead, and frames between two decisions.
    float horizon = 1.6f;
    long long decideEvery = 4;
    /// Stay levels: positions of the order-of-taps search it affords per tap; 0 taps the smallest
    /// fish it can eat first (and learns from a loss on a retry).
    size_t stayBudget = 20000;
    /// Stay levels: tries at a level (a loss leads to replay until they are used up).
    int tries = 1;
    /// Seconds it takes to find and hit the close button of an ad once it may be closed.
    float adClose = 0.5f;
    /// Never taps anything.
    bool idle = false;
    /// Taps only fish, never an item.
    bool fishOnly = false;
};

/// The profile of a skill.
SkillProfile ProfileFor(Skill skill);
/// "idle", "greedy", "novice", "casual" or "expert"; nullopt for anything else.
std::optional<Skill> ParseSkill(const std::string& name);
const char* ToString(Skill skill);

}  // namespace reefbite::bot
