#pragma once
// The autoplay bot: plays the live level through the player's own input, the way a player would.
// Before each frame it reads the scene and, in stay levels, taps the next fish or item of its plan
// once the fish has come to rest; in move levels it taps where to swim a few times a second; in
// survival it holds the joystick. It never touches play state itself. It also notes how the level
// went (won or lost, and when), for the state dump and the difficulty report. Its skill sets what it
// sees and how well it aims (SkillLimits) and how far it thinks ahead.
#include <nlohmann/json_fwd.hpp>

#include "bot/SceneReader.h"
#include "bot/SkillLimits.h"
#include "bot/SmallestFirst.h"
#include "bot/StayPlanner.h"
#include "bot/SteerPlanner.h"

namespace reefbite::bot {

class AutoPlayer {
public:
    /// A bot of `skill`; `seed` draws its slips (its reaction, aim and heading errors).
    explicit AutoPlayer(Skill skill = Skill::Expert, std::uint64_t seed = 0);

    /// Reads the scene and feeds this frame's input; `frameIndex` counts from 0.
    void BeforeFrame(long long frameIndex);

    bool won() const { return wonAt_ >= 0; }
    bool lost() const { return lostAt_ >= 0; }
    /// Whether the level has been decided for `seconds` of run time (headless runs stop then).
    bool DecidedFor(double seconds) const;
    /// The bot's account of the run: outcome, times (run seconds), taps, points, pearls.
    nlohmann::json Report() const;

private:
    void PlayStay(const SceneView& view);
    void PlayMove(const SceneView& view);
    void PlaySurvival(const SceneView& view);
    /// Taps the world point (pressed this frame, released the next); false when a HUD element or
    /// the edge of the screen is in the way.
    bool Tap(engine::Vec2 world);
    static bool Tappable(engine::Vec2 world);
    /// Survival: the lose screen offers a revive for a video, once a run, and the bot takes it as a
    /// player would, by tapping the button. True while the revive is on its way (offered, tapped, or
    /// the video playing): the run is not lost yet.
    bool Revive();
    /// Taps the middle of the shown button `name` when nothing lies over it; false when it cannot.
    /// The finger lands where the skill's aim puts it.
    bool TapButton(const char* name);
    /// An ad over the game: once it may be closed, its close button is found and tapped as the
    /// skill manages. True while an ad covers the game.
    bool CloseAd();
    /// Stay levels with tries left: the lose screen's "Try again" is tapped, and the next try plays
    /// the level again. True while that is on its way.
    bool Retry();

    SceneReader reader_;
    SkillLimits limits_;
    SmallestFirst smallest_;
    StayPlanner stay_;
    SteerPlanner steer_;
    long long frame_ = 0;
    bool releasePending_ = false;
    long long lastTap_ = -1000;
    long long restSince_ = -1;
    int taps_ = 0;
    int revives_ = 0;
    int tries_ = 1;
    long long retryTapAt_ = -1;
    long long adClosableSince_ = -1;
    long long reviveTapAt_ = -1;
    long long deathSeen_ = -1;
    bool revived_ = false;
    double wonAt_ = -1, lostAt_ = -1;
    int bestPoint_ = 0;
    int levelPearl_ = 0;
    std::string mode_, goal_;
};

}  // namespace reefbite::bot
