#pragma once
// The end of a level: the win screen (confetti, the reward, then the next level), the death sequence
// and the lose screen (revive in survival, skip by video, replay), and the fish-mask transition between
// levels. The bonus bar on the win screen (BonusBar) sits above this class.
#include <string>

#include "engine/core/Routine.h"
#include "ui/PlayHud.h"

namespace reefbite {

class ResultScreens : public PlayHud {
public:
    bool dialogWin() const { return dialogWin_; }
    bool dialogLose() const { return dialogLose_.get(); }
    /// The win panel itself: shown 2.5 s after the win (dialogWin is set from the win on).
    bool winPanel() const { return winPanel_.get(); }
    /// The transition cover.
    bool fishMasked() const { return fishMasked_.get(); }
    const std::string& txtAddPearl() const { return txtAddPearl_.get(); }
    /// The lose screen's line saying why the run ended.
    const std::string& txtLoseReason() const { return txtLoseReason_.get(); }
    /// Set when the death sequence was asked for, until the lose screen it leads to closes.
    bool animHungerDead() const { return animHungerDead_; }
    /// Death sequences started (one per level at most).
    int deathSequences() const { return deathSequences_; }
    ButtonState btnNext() const { return btnNext_.get(); }
    ButtonState btnNextAds() const { return btnNextAds_.get(); }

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
    /// Binds the result screens' values to their elements (after the view is built).
    void BindResultView();
    void ReviveVideo();
    /// The win screen's two reward buttons, on or off together.
    void SetRewardButtonsEnabled(bool enabled);
    /// The cover over the bonus bar while it is idle.
    void ShowBonusCover(bool shown) { hideBanner_.Set(shown); }

private:
    engine::Routine animHungerDeadRoutine();
    engine::Routine openWinGame(bool isOpen);
    engine::Routine replayLevel();
    engine::Routine screenTransit();
    void PlayConfetti();
    void ShowWinVfx(bool shown);

    /// Set from the win on, until the next level's transition.
    bool dialogWin_ = false;
    ShownFlag dialogLose_, winPanel_, fishMasked_;
    ShownFlag hideBanner_{true};
    ShownFlag vfxWinLeft_, vfxWinRight_;
    BoundButton btnNext_, btnNextAds_, btnRevive_, btnSkipLose_, btnReplayLose_;
    BoundText txtAddPearl_, txtLoseReason_;
    bool animHungerDead_ = false;
    int deathSequences_ = 0;

    engine::RoutineHandle winGameIE, deadIE, replayIE, transitIE;
};

}  // namespace reefbite
