#pragma once
// The end of a level: the win screen (confetti, the reward, then the next level), the death sequence
// and the lose screen (revive in survival, skip by video, replay), and the fish-mask transition between
// levels. The bonus bar on the win screen (BonusBar) sits above this class.
#include <string>

#include "engine/time/Routine.h"
#include "ui/PlayHud.h"

namespace reefbite {

class ResultScreens : public PlayHud {
public:
    bool dialogWin = false;
    bool dialogLose = false;
    ButtonState btnNext, btnNextAds, btnRevive, btnSkipLose, btnReplayLose;
    /// The win panel itself: shown 2.5 s after the win (dialogWin is set from the win on).
    bool winPanel = false;
    /// The transition cover.
    bool fishMasked = false;
    bool vfxWin = false;
    /// Cover over the bonus bar while it is idle.
    bool hideBanner = true;
    std::string txtAddPearl;
    /// Set when the death sequence was asked for.
    bool animHungerDead = false;
    /// Death sequences started (one per level at most).
    int deathSequences = 0;

    engine::RoutineHandle winGameIE, deadIE, replayIE, transitIE;

    void SyncView() override;

    void Revive();
    void ReplayLevel();
    void NextLevel();
    void SkipLevelAds();
    void ScreenTransit();
    /// Opens (true) or closes the win screen. Opening ends play and adds the level's extra pearls
    /// to the reward; it is ignored while the lose screen shows.
    void OpenWinGame(bool isOpen) override;
    void OpenLoseGame(bool isOpen) override;
    /// The death sequence of the player fish.
    void AnimHungerDead() override;
    /// Starts the bonus marker on the win screen (BonusBar).
    virtual void AnimBonus() = 0;

protected:
    void ReviveVideo();

private:
    engine::Routine animHungerDeadRoutine();
    engine::Routine openWinGame(bool isOpen);
    engine::Routine replayLevel();
    engine::Routine screenTransit();
    void PlayConfetti();
};

}  // namespace reefbite
