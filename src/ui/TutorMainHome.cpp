/*
 * Runs the spotlight guide on one target button. Build makes the overlay and wires its button;
 * StartTutor shows the panel and starts the routine, which aims the spotlight and then lets the
 * hand press until StopTutor ends it.
 */
#include "ui/TutorMainHome.h"

#include "services/analytics/Analytics.h"

#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/HomeUi.h"
#include "ui/TutorHand.h"

namespace reefbite {

void TutorMainHome::Awake() {
    if (!instace) instace = this;
    if (hand) oriScale = hand->transform().localScale();
}

void TutorMainHome::OnDestroy() {
    if (instace == this) instace = nullptr;
}

void TutorMainHome::StartTutor() {
    if (DataGame* data = DataGame::instance) data->SetTutorMainHome(1);
    // Stopped first so that a second start does not leave two routines moving the same hand.
    StopCoroutine(tutorIE);
    if (panel) panel->SetActive(true);
    Analytics::EventTutorialBegin();
    tutorIE = StartCoroutine(Tutor(this));
}

void TutorMainHome::StopTutor() {
    StopCoroutine(tutorIE);
    // Asked before the panel is hidden, since IsShown depends on it; a stop with no guide showing
    // reports no completion.
    if (IsShown()) Analytics::EventTutorialComplete();
    if (panel) panel->SetActive(false);
}

engine::Routine TutorMainHome::Tutor(TutorMainHome* self) {
    // A move time of 0 makes the spotlight start on the target instead of gliding to it.
    self->Aim(self->target, self->oriSize, self->timeResize, 0);
    engine::Routine show = TutorHand::ShowSpotlight(self->Parts(), self->oriScale, self->timeResize);
    co_await show;
}

TutorMainHome* TutorMainHome::Build(engine::GameObject* owner, engine::GameObject* home,
                                    engine::ui::Button* target) {
    if (!owner || !home) return nullptr;
    const SpotlightParts s = TutorHand::BuildSpotlight(home, "tutorMainHome");
    auto* t = owner->AddComponent<TutorMainHome>();
    instace = t;
    t->TakeParts(s);
    t->target = target;
    s.btnMask->AddListener([t] {
        // The guide closes before the target's click runs.
        t->StopTutor();
        if (t->target) t->target->Click();
    });
    return t;
}

}  // namespace reefbite
