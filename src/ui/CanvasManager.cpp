/*
 * Ties the play screen's life to the scene: it builds the view and registers itself as the current
 * display, connects the buttons, then refreshes the stick, the hunger flash, the bonus marker and
 * the scale as frames pass. Awake has to come before Start, because the buttons are looked up in
 * the view that Awake builds. Button presses, keys and app pauses end in the dialog and reward
 * calls inherited from the base classes, with the time scale set to 0 before the settings open
 * over play.
 */
#include "ui/CanvasManager.h"

#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "services/ads/FullScreenAds.h"
#include "ui/HudScene.h"
#include "ui/HudView.h"
#include "ui/Tutorial.h"

namespace reefbite {

using namespace hud;

namespace {

namespace ui = engine::ui;

}  // namespace

CanvasManager::CanvasManager() = default;
CanvasManager::~CanvasManager() = default;

void CanvasManager::Awake() {
    instance = this;
    PlayDisplay::current = this;
    // The view comes first: the two binds after it, and the tutorial's overlay, take their
    // elements from it.
    BuildView();
    BindResultView();
    BindBonusView();
    // The in-play tutorial's hand lives on the HUD's tutorial overlay.
    tutorial_ =
        Tutorial::Build(gameObject()->scene()->CreateObject("Tutorial", gameObject()), Ui("tutorial"));
    if (engine::Engine* e = engine::Engine::Current()) ui::EventSystem::Install(*e);
    SetScale();
    UpdateBossMarker();
}

void CanvasManager::OnDestroy() {
    // Cleared only while they still point here, so a controller that has already taken over keeps
    // its registration.
    if (instance == this) instance = nullptr;
    if (PlayDisplay::current == this) PlayDisplay::current = nullptr;
    KillBonusTween();
}

void CanvasManager::Start() {
    BindButtons();
    if (DataGame::instance) SetTextPearl(DataGame::instance->GetCurrentPearl());
    if (MusicsManager* m = Sound()) {
        m->SetMusic();
        m->PlayBackgroundMusic(true);
    }
    SetScale();
}

// Connects a button to a member function that needs no arguments. A name the view does not have is
// skipped, and a press after the controller is gone does nothing.
void CanvasManager::Bind(const std::string& name, void (CanvasManager::*fn)()) {
    ui::Button* b = view().FindButton(name);
    if (!b) return;
    engine::Ref<CanvasManager> self = ref<CanvasManager>();
    b->AddListener([self, fn] {
        if (CanvasManager* c = self.get()) (c->*fn)();
    });
}

void CanvasManager::BindButtons() {
    Bind("btnReplay", &CanvasManager::ReplayLevel);
    Bind("btnSkip", &CanvasManager::SkipLevelAds);
    Bind("btnSkipLose", &CanvasManager::SkipLevelAds);
    Bind("btnNextAds", &CanvasManager::BonusVideo);
    Bind("btnRevive", &CanvasManager::ReviveVideo);
    // These buttons need an argument or more than one step, which a plain member pointer cannot
    // carry. The lambdas capture nothing, so they fit a function pointer and receive the
    // controller when pressed.
    struct Action {
        const char* button;
        void (*fn)(CanvasManager&);
    };
    static const Action actions[] = {
        {"btnHome", [](CanvasManager& c) { c.GoHome(); }},
        {"btnSetting",
         [](CanvasManager& c) {
             if (Game()) Game()->SetTimeScale(0);
             c.OpenSetting(true);
         }},
        {"btnReturn", [](CanvasManager& c) { c.OpenSetting(false); }},
        {"btnNext",
         [](CanvasManager& c) {
             // Paid before the win screen closes: no video, so the level's pearls count once
             // whatever segment the marker is in.
             c.StopAnimBonus(false, true);
             c.OpenWinGame(false);
         }},
        {"btnReplayLose",
         [](CanvasManager& c) {
             c.OpenLoseGame(false);
             c.ReplayLevel();
         }},
        {"btnCloseNoInternet", [](CanvasManager& c) { c.OpenNoInternet(false); }},
    };
    for (const Action& a : actions) {
        ui::Button* b = view().FindButton(a.button);
        if (!b) continue;
        engine::Ref<CanvasManager> self = ref<CanvasManager>();
        auto fn = a.fn;
        b->AddListener([self, fn] {
            if (CanvasManager* c = self.get()) fn(*c);
        });
    }
}

// --- frame work ------------------------------------------------------------------------------

void CanvasManager::Update() {
    // The survival stick is there only while it steers: a running move level of the survival mode
    // with nothing over it.
    if (hasView() && view().joystick) {
        const GameManager* gm = Game();
        const bool steering = gm && gm->isPlay() && !gm->isLose() && gm->player && IsMoveMode(gm->mode) &&
                              DataGame::GetGameMode() == GameMode::Testing && !mainHome() && !dialogShop() &&
                              !dialogSetting() && !dialogNoInternet() && !dialogWin() && !dialogLose() &&
                              !loadingAds();
        // Set only on a change, so the stick is not switched again in every frame.
        if (view().joystick->enabled() != steering) view().joystick->SetEnabled(steering);
    }
    // The check on the flash keeps it from being started over in each frame that hunger stays at
    // or below 0.4.
    if (hungerBarShown() && hungerValue() <= 0.4f && !flashScreenShown()) FlashScreen();
    // Keeps running while the marker is paused; it then reads the same place and the multiplier
    // holds until the reward is paid.
    SetBonus();
    // Esc (or the phone's back key) opens the settings during play and closes them again; under a
    // full-screen ad the key is the ad's.
    if (FullScreenAds::Showing()) return;
    if (engine::Input::GetKeyDown(engine::Key::Escape) || engine::Input::GetKeyDown(engine::Key::Back)) {
        // An open settings dialog is tested first, so the key can close it even when play is not
        // running; opening needs running play without a win or lose screen.
        if (dialogSetting()) {
            OpenSetting(false);
        } else if (Game() && Game()->isPlay() && !dialogWin() && !dialogLose()) {
            Game()->SetTimeScale(0);
            OpenSetting(true);
        }
    }
}

void CanvasManager::OnApplicationPause(bool paused) {
    // Leaving the game during play pauses it behind the settings, so it never runs on unattended. The
    // player did not ask for the settings: no advertisement comes with them.
    if (!paused || dialogSetting() || !Game() || !Game()->isPlay() || dialogWin() || dialogLose()) return;
    // Only the pause is handled. On return the settings stay open and the player closes them.
    Game()->SetTimeScale(0);
    OpenSetting(true, false);
}

void CanvasManager::LateUpdate() {
    // Repeated each frame, as the scale set in Awake and Start would not follow a later change.
    SetScale();
    UpdateBossMarker();
}
}  // namespace reefbite
