/*
 * Runs a two-step guide in which one overlay serves both buttons. StartTutor aims it at the mode
 * button, and each tap in the opening reaches NextTutor, where `step` decides between moving to
 * the play button and finishing. Each step has its own coroutine handle, and both are stopped
 * before the overlay is reused or hidden.
 */
#include "ui/TutorSurvivalMode.h"

#include "services/analytics/Analytics.h"

#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/TutorHand.h"

namespace reefbite {

void TutorSurvivalMode::OnDestroy() {
    // Build lets a newer guide replace `instace`, so an older one must not clear it.
    if (instace == this) instace = nullptr;
}

// The result is used as an offset from the middle of `home`, which suits buttons anchored there. A
// missing button gives the middle itself.
engine::Vec2 TutorSurvivalMode::PositionOf(const engine::ui::Button* b) const {
    const auto* r = b ? b->GetComponent<engine::ui::RectTransform>() : nullptr;
    return r ? r->anchoredPosition() : engine::Vec2{};
}

void TutorSurvivalMode::StartTutor() {
    step = 0;
    DataGame::SetTutorEndlessMode(1);
    StopCoroutine(tutorIE);
    if (panel) panel->SetActive(true);
    Analytics::EventTutorialBegin();
    tutorIE = StartCoroutine(
        TutorHand::ShowSpotlight(Parts(), oriScale, oriSize1, timeResize, PositionOf(buttonMode), 0.5f));
}

void TutorSurvivalMode::NextTutor() {
    if (step == 0) {
        if (buttonMode) buttonMode->Click();
        step = 1;
        StopCoroutine(tutorIE);
        StopCoroutine(nextTutorIE);
        if (panel) panel->SetActive(true);
        // The opening starts wide again and slides from the mode button for 1.0 s of the 1.5 s it
        // takes to close. ShowSpotlight disables its button meanwhile, so a quick second tap
        // doesn't press play.
        nextTutorIE = StartCoroutine(
            TutorHand::ShowSpotlight(Parts(), oriScale, oriSize2, timeResize, PositionOf(buttonPlay), 1.0f));
        return;
    }
    // Closed first: the play button's own handlers then start the level.
    if (panel && panel->activeSelf()) Analytics::EventTutorialComplete();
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
    // The buttons are set above, before PositionOf places the opening on the mode button.
    const SpotlightParts s = TutorHand::BuildSpotlight(home, "tutorSurvivalMode", t->PositionOf(buttonMode));
    t->TakeParts(s);
    s.btnMask->AddListener([t] { t->NextTutor(); });
    return t;
}

}  // namespace reefbite
