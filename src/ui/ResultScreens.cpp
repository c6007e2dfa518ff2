/*
 * Runs the end of a level, from the fish's death or the win to a revive, a replay, a skip or the
 * next level. Timed sequences are coroutines kept in handles, so that a new request can stop or
 * respect the one under way. `dialogWin_` and `dialogLose_` keep the two results apart: while one
 * is set, the other does not open. Changes of level pass through ScreenTransit, which stops play,
 * closes the mask and lets play go on once the mask has opened again.
 */
#include "ui/ResultScreens.h"

#include "audio/Rumble.h"
#include "data/Choices.h"
#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Visibility.h"
#include "game/play/LevelManager.h"
#include "services/ads/Ads.h"
#include "ui/HudScene.h"
#include "ui/HudView.h"

namespace reefbite {

using namespace hud;

namespace {

using engine::GameObject;
using engine::Vec3;
namespace ui = engine::ui;

// The modes in which the death sequence tells the level manager to stop pooling.
bool IsMove(Mode m) {
    return m == Mode::Move || m == Mode::MoveCarnage || m == Mode::MoveNight;
}

}  // namespace

// Call it after the view is built: without a view, the buttons and labels are bound to nullptr.
void ResultScreens::BindResultView() {
    const std::pair<ShownFlag*, const char*> panels[] = {
        {&winPanel_, "dialogWin"},    {&dialogLose_, "dialogLose"}, {&hideBanner_, "hideBanner"},
        {&fishMasked_, "fishMasked"}, {&vfxWinLeft_, "vfxWinLeft"}, {&vfxWinRight_, "vfxWinRight"}};
    for (const auto& [flag, name] : panels) flag->Bind(Ui(name));
    const std::pair<BoundButton*, const char*> buttons[] = {{&btnNext_, "btnNext"},
                                                            {&btnNextAds_, "btnNextAds"},
                                                            {&btnRevive_, "btnRevive"},
                                                            {&btnSkipLose_, "btnSkipLose"},
                                                            {&btnReplayLose_, "btnReplayLose"}};
    for (const auto& [button, name] : buttons) button->Bind(hasView() ? view().FindButton(name) : nullptr);
    txtAddPearl_.Bind(hasView() ? view().FindText("txtAddPearl") : nullptr);
    txtLoseReason_.Bind(hasView() ? view().FindText("txtLoseReason") : nullptr);
}

// Changes only whether the buttons react; openWinGame decides when they appear.
void ResultScreens::SetRewardButtonsEnabled(bool enabled) {
    btnNext_.SetInteractable(enabled);
    btnNextAds_.SetInteractable(enabled);
}

void ResultScreens::ShowWinVfx(bool shown) {
    vfxWinLeft_.Set(shown);
    vfxWinRight_.Set(shown);
}

// --- death sequence ------------------------------------------------------------------------------

void ResultScreens::AnimHungerDead() {
    // The flag outlasts the two-second routine: it stays set behind the lose screen until
    // OpenLoseGame(false) clears it.
    animHungerDead_ = true;
    if (deadIE.running()) return;  // the fish dies once
    ++deathSequences_;
    deadIE = StartCoroutine(animHungerDeadRoutine());
}

engine::Routine ResultScreens::animHungerDeadRoutine() {
    GameManager* gm = Game();
    if (gm && IsMove(gm->mode) && gm->levelManage) gm->levelManage->StopPooling();
    ShowPlayButtons(false);
    ShowHungerBar(false);
    if (PlayerController* p = Player()) {
        // Ends tweens still running on the fish, which would otherwise go on moving it during the
        // death animation.
        engine::DOKill(p->transform());
        p->isMove = true;
        p->PlayHungerDead();
    }
    if (MusicsManager* m = Sound()) {
        m->PlayBackgroundMusic(false);
        m->PlayBubble(false);
    }
    co_await engine::WaitForSeconds(1.5);
    if (MusicsManager* m = Sound()) m->PlayLose();
    Rumble::Play(Rumble::Kind::Loss);
    co_await engine::WaitForSeconds(0.5);
    // Does nothing if a win was registered during the two seconds of waiting.
    OpenLoseGame(true);
}

// --- win screen --------------------------------------------------------------------------------------

void ResultScreens::OpenWinGame(bool isOpen) {
    // While the lose screen is up, a request to open or to close the win screen is ignored.
    if (dialogLose_.get()) return;
    GameManager* gm = Game();
    if (gm) gm->SetPlay(!isOpen);
    if (!isOpen) {
        StopCoroutine(winGameIE);
        winGameIE = StartCoroutine(openWinGame(false));
        return;
    }
    // `dialogWin_` is set at once, while the panel appears 2.5 seconds later. Testing it here
    // keeps a second call from adding the extra pearls, or halving the reward, twice.
    if (dialogWin_) return;
    dialogWin_ = true;
    ShowPlayButtons(false);
    const int extra = gm && gm->levelManage ? gm->levelManage->extraPearl : 0;
    // The extra is added before the halving, so gentle play halves it too: 30 pearls and 11 extra
    // make 41, and the reward becomes 20.
    if (gm) gm->levelPearl += extra;
    // Gentle play pays half, so the shop costs the same play either way.
    if (gm && Choices::IsGentlePlay()) gm->levelPearl /= 2;
    const int reward = gm ? gm->levelPearl : 0;
    // The first number already contains the extra: without gentle play, 30 pearls and 11 extra
    // read "41 (+11)".
    txtAddPearl_.Set(extra <= 0
                         ? "<sprite=0> " + std::to_string(reward)
                         : "<sprite=0> " + std::to_string(reward) + " (+" + std::to_string(extra) + ")");
    StopCoroutine(winGameIE);
    winGameIE = StartCoroutine(openWinGame(true));
}

// Opening shows the effects at once, the panel after 2.5 seconds, the ad button after 3.5 and the
// plain Next button after 5.5. Closing waits 2.5 seconds, swaps the screens and asks for the next
// level 1.5 seconds later.
engine::Routine ResultScreens::openWinGame(bool isOpen) {
    if (isOpen) {
        // Both buttons may still be shown from an earlier win, so they are hidden before their
        // delayed entrance.
        btnNext_.SetShown(false);
        btnNextAds_.SetShown(false);
        AnimBonus();
        ShowWinVfx(true);
        PlayConfetti();
        if (MusicsManager* m = Sound()) {
            m->PlayBackgroundMusic(false);
            m->PlayWin();
            m->PlayBubble(false);
        }
        Rumble::Play(Rumble::Kind::Win);
        ShowLevelStats(false);
        OpenHunger(false);
        OpenLevelBar(false);
        co_await engine::WaitForSeconds(2.5);
        if (PlayerController* p = Player()) p->isStop = true;
        winPanel_.Set(true);
        co_await engine::WaitForSeconds(1);
        btnNextAds_.SetShown(true);
        co_await engine::WaitForSeconds(2);
        btnNext_.SetShown(true);
        co_return;
    }
    ShowWinVfx(false);
    OpenHunger(false);
    OpenLevelBar(false);
    // The pearl count-up and the flying pearls play on the still visible win screen.
    co_await engine::WaitForSeconds(2.5);
    ShowInterstitial("EndLevel");
    ShowLevelStats(true);
    winPanel_.Set(false);
    // From here on a new win or a lose screen can open again.
    dialogWin_ = false;
    hideBanner_.Set(false);
    ShowPlayButtons(true);
    ScreenTransit();
    co_await engine::WaitForSeconds(1.5);
    // The wait matches the one in screenTransit: the mask has shrunk to 0 and is about to grow, so
    // the level changes while it is closed.
    if (GameManager* gm = Game()) gm->NextLevel();
}

void ResultScreens::PlayConfetti() {
    const std::vector<GameObject*>& confetti = view().confetti;
    for (size_t i = 0; i < confetti.size(); ++i) {
        GameObject* piece = confetti[i];
        engine::Transform& t = piece->transform();
        // The first half of the pieces flies to the right, the rest to the left: of 10 pieces, 0
        // to 4 get side 1 and 5 to 9 get side -1.
        const bool left = i < confetti.size() / 2;
        // A tween left from an earlier burst would pull the piece away and hide it in mid-flight.
        engine::DOKill(t);
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalRotation(engine::Random::Range(0.0f, 360.0f));
        ui::Show(piece);
        const float side = left ? 1.0f : -1.0f;
        const Vec3 peak{side * engine::Random::Range(120.0f, 560.0f), engine::Random::Range(380.0f, 900.0f),
                        0};
        // With 0.6 seconds of rise, a piece is on screen until 2.0 seconds (0 + 0.6 + 1.4) to 3.15
        // seconds (0.35 + 0.6 + 2.2) after the start.
        const float delay = engine::Random::Range(0.0f, 0.35f);
        const float fall = engine::Random::Range(1.4f, 2.2f);
        engine::DOLocalMove(t, peak, 0.6f)
            .SetDelay(delay)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([&t, piece, peak, fall] {
                // The fall begins only when the rise is done, and ends 1300 units below the peak,
                // at a height between -920 and -400. `t` refers to the piece's own transform, so
                // the piece must outlive its tweens.
                engine::DOLocalMove(t, peak + Vec3{engine::Random::Range(-120.0f, 120.0f), -1300, 0}, fall)
                    .SetEase(engine::Ease::InQuad)
                    .OnComplete([piece] { ui::Hide(piece); });
                engine::DOLocalRotate(t, t.localRotation() + engine::Random::Range(360.0f, 900.0f), fall);
            });
    }
}

// --- lose screen, revive, replay, skip -----------------------------------------------------------

void ResultScreens::OpenLoseGame(bool isOpen) {
    if (dialogWin_) return;
    if (GameManager* gm = Game()) gm->SetPlay(!isOpen);
    dialogLose_.Set(isOpen);
    ShowPlayButtons(!isOpen);
    ShowLevelStats(!isOpen);
    // Closed (a revive, a skip, a try again): the fish that died is back in play or gone with its level.
    if (!isOpen) {
        animHungerDead_ = false;
        return;
    }
    txtLoseReason_.Set(std::string(LoseReasonLine(Game() ? Game()->loseReason : LoseReason::None)));
    const bool survival = DataGame::GetGameMode() == GameMode::Testing;
    const PlayerController* p = Player();
    // Survival offers one revive: the revive button shows until the player has used it, and after
    // that neither button does. The other modes get the skip button only. A missing player counts
    // as not revived.
    if (survival && !(p && p->isRevive)) {
        btnRevive_.SetShown(true);
        btnSkipLose_.SetShown(false);
    } else {
        btnRevive_.SetShown(false);
        btnSkipLose_.SetShown(!survival);
    }
    // These are hidden on opening and not restored on closing, which is why Revive opens the level
    // bar itself.
    OpenLevelStats1(false);
    OpenHunger(false);
    OpenLevelBar(false);
}

void ResultScreens::ReviveVideo() {
    EnableLoadingAds(true);
    engine::Ref<ResultScreens> self = ref<ResultScreens>();
    ShowRewarded("Revive", [self](ShowResult result) {
        ResultScreens* c = self.get();
        if (!c) return;
        // Comes before the check of the result, so a failed or broken-off video also takes the
        // loading screen away.
        c->EnableLoadingAds(false);
        if (Ads::Earned(result)) c->Revive();
    });
}

void ResultScreens::Revive() {
    OpenLoseGame(false);
    OpenLevelBar(true);
    if (PlayerController* p = Player()) {
        // The fish may have been switched off when it died, so it is made active before Revive
        // works on it.
        p->gameObject()->SetActive(true);
        p->Revive();
    }
}

void ResultScreens::ReplayLevel() {
    StopCoroutine(replayIE);
    replayIE = StartCoroutine(replayLevel());
}

// Moves the level number on by one, then takes the replay path with its interstitial and
// transition.
void ResultScreens::NextLevel() {
    if (DataGame::instance) DataGame::instance->SetLevel(DataGame::CURRENT_LEVEL + 1);
    ReplayLevel();
}

engine::Routine ResultScreens::replayLevel() {
    GameManager* gm = Game();
    if (!gm || !gm->isPlay()) co_return;  // replay acts only during play
    if (PlayerController* p = Player()) p->isStop = true;
    gm->SetTimeScale(1);
    ShowInterstitial("ReplayLevel");
    ScreenTransit();
    co_await engine::WaitForSeconds(1.5);
    // The manager is looked up again because the one found before the wait may be gone by now.
    if (GameManager* g = Game()) {
        g->Init();
        // Released only after Init, so the fish stays still until the level has been set up again.
        if (PlayerController* p = Player()) p->isStop = false;
    }
}

void ResultScreens::SkipLevelAds() {
    // Checked before the loading screen and the time stop, so an offline player gets only the
    // no-connection notice.
    if (!HasConnection()) {
        NoConnection();
        return;
    }
    EnableLoadingAds(true);
    if (Game()) Game()->SetTimeScale(0);
    engine::Ref<ResultScreens> self = ref<ResultScreens>();
    ShowRewarded("SkipLevelAds", [self](ShowResult result) {
        ResultScreens* c = self.get();
        if (!c) return;
        c->EnableLoadingAds(false);
        // Time runs again before the result is judged, so a video without a reward returns to a
        // running lose screen.
        if (Game()) Game()->SetTimeScale(1);
        if (!Ads::Earned(result)) return;
        // Must come before ReplayLevel: closing the lose screen turns play back on, and
        // replayLevel leaves at once when play is off.
        c->OpenLoseGame(false);
        if (DataGame::instance) DataGame::instance->SetLevel(DataGame::CURRENT_LEVEL + 1);
        c->ReplayLevel();
    });
}

void ResultScreens::ScreenTransit() {
    StopCoroutine(transitIE);
    transitIE = StartCoroutine(screenTransit());
}

// Play is off for about 3.5 seconds: 1.5 while the mask closes and rests, then 2 while it opens.
engine::Routine ResultScreens::screenTransit() {
    if (GameManager* gm = Game()) gm->SetPlay(false);
    fishMasked_.Set(true);
    engine::Transform& mask = view().fishMask->transform();
    // A transition stopped while the mask was closed leaves its scale at 0; growing back to that
    // would keep it shut, so 1 is used instead.
    const float scale = mask.localScale().x > 0 ? mask.localScale().x : 1.0f;
    engine::DOScale(mask, 0.0f, 1);
    if (MusicsManager* m = Sound()) m->PlayBackgroundMusic(true);
    co_await engine::WaitForSeconds(1.5);
    engine::DOScale(mask, scale, 2).OnComplete([this] {
        fishMasked_.Set(false);
        if (GameManager* gm = Game()) gm->SetPlay(true);
    });
}

}  // namespace reefbite
