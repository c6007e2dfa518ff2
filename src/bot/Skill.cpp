/*
 * Maps a skill to the settings the bot plays with, and skills to their names and back. A profile
 * starts from the defaults of SkillProfile and a case overrides only what sets that skill apart,
 * so a changed default reaches every skill that doesn't override it.
 */
#include "bot/Skill.h"

namespace reefbite::bot {

SkillProfile ProfileFor(Skill skill) {
    SkillProfile p;
    p.skill = skill;
    switch (skill) {
        case Skill::Expert:
            break;
        case Skill::Casual:
            // A simple visual reaction of about 0.25 s and a little more to choose; a tap lands
            // within a couple of millimetres; a second's look ahead.
            p.reaction = 0.3f;
            p.touchMm = 1.5f;
            p.headingDeg = 9;
            p.seesOffScreen = false;
            p.horizon = 0.9f;
            p.decideEvery = 15;
            p.stayBudget = 60;
            p.adClose = 1.0f;
            break;
        case Skill::Novice:
            p.reaction = 0.45f;
            p.touchMm = 2.5f;
            p.headingDeg = 15;
            p.seesOffScreen = false;
            p.horizon = 0.6f;
            p.decideEvery = 24;
            p.stayBudget = 0;
            p.tries = 3;
            p.adClose = 2.0f;
            break;
        // Everything not set here, reaction and aim included, stays as the expert has it.
        case Skill::Greedy:
            p.stayBudget = 0;
            p.fishOnly = true;
            break;
        case Skill::Idle:
            p.idle = true;
            break;
    }
    return p;
}

std::optional<Skill> ParseSkill(const std::string& name) {
    // Comparing through ToString keeps the spellings in one place, but a new skill must join this
    // list too or its name won't parse. Case matters.
    for (Skill s : {Skill::Idle, Skill::Greedy, Skill::Novice, Skill::Casual, Skill::Expert})
        if (name == ToString(s)) return s;
    return std::nullopt;
}

const char* ToString(Skill skill) {
    switch (skill) {
        case Skill::Idle:
            return "idle";
        case Skill::Greedy:
            return "greedy";
        case Skill::Novice:
            return "novice";
        case Skill::Casual:
            return "casual";
        case Skill::Expert:
            return "expert";
    }
    // Reached only by a value outside the cases above.
    return "casual";
}

}  // namespace reefbite::bot
