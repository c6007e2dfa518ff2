/*
 * Leads the player through two taps on the home screen. StartTutor lights up buttonMode; a tap on
 * the overlay's mask reaches NextTutor, which clicks that button and moves the light to
 * buttonPlay, and the next tap closes the overlay and clicks play. The field step tells the two
 * taps apart.
 */
#include "ui/TutorSurvivalMode.h"

#include "services/analytics/Analytics.h"

#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/TutorHand.h"

namespace reefbite {

void TutorSurvivalMode::OnDestroy() {
    // A later Build may have put another component here, and that one must stay.
    if (instace == this) instace = nullptr;
}

void TutorSurvivalMode::StartTutor() {
    step = 0;
    DataGame::SetTutorEndlessMode(1);
    StopCoroutine(tutorIE);
    if (panel) panel->SetActive(true);
    Analytics::EventTutorialBegin();
    Aim(buttonMode, oriSize1, timeResize, 0.5f);
    tutorIE = StartCoroutine(TutorHand::ShowSpotlight(Parts(), oriScale, timeResize));
}

void TutorSurvivalMode::NextTutor() {
    if (step == 0) {
        // The mask received the tap, so the button has to be clicked from code.
        if (buttonMode) buttonMode->Click();
        step = 1;
        StopCoroutine(tutorIE);
        StopCoroutine(nextTutorIE);
        if (panel) panel->SetActive(true);
        Aim(buttonPlay, oriSize2, timeResize, 1.0f);
        nextTutorIE = StartCoroutine(TutorHand::ShowSpotlight(Parts(), oriScale, timeResize));
        return;
    }
    // Closed first: the play button's own handlers then start the level.
    if (panel && panel->activeSelf()) Analytics::EventTutorialComplete();
    // Hides the panel, so activeSelf() had to be read before it to report the completion.
    StopTutor();
    if (buttonPlay) buttonPlay->Click();
}

void TutorSurvivalMode::StopTutor() {
    StopCoroutine(nextTutorIE);
    StopCoroutine(tutorIE);
    if (panel) panel->SetActive(false);
}

TutorSurvivalMode* TutorSurvivalMode::Build(engine::GameObject* owner, engine::GameObject* home,
                                            engine::ui::Button* buttonMode, engine::ui::Button* buttonPlay) {
    if (!owner || !home) return nullptr;
    auto* t = owner->AddComponent<TutorSurvivalMode>();
    instace = t;
    t->buttonMode = buttonMode;
    t->buttonPlay = buttonPlay;
    const SpotlightParts s = TutorHand::BuildSpotlight(home, "tutorSurvivalMode");
    t->TakeParts(s);
    s.btnMask->AddListener([t] { t->NextTutor(); });
    return t;
}

}  // namespace reefbite
