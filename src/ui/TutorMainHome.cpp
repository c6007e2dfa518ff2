#include "ui/TutorMainHome.h"

#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/HomeUi.h"
#include "ui/TutorHand.h"

namespace reefbite {

namespace {
// The spotlight's opening at its final size, and how far it starts (opened wide past the screen).
constexpr float kHoleRadius = 360;
constexpr float kDarkRadius = 3000;
constexpr float kStartScale = 8;
}  // namespace

void TutorMainHome::Awake() {
    if (!instace) instace = this;
    if (hand) oriScale = hand->transform().localScale();
}

void TutorMainHome::OnDestroy() {
    if (instace == this) instace = nullptr;
}

bool TutorMainHome::IsShown() const { return panel && panel->activeInHierarchy(); }

void TutorMainHome::StartTutor() {
    if (DataGame* data = DataGame::instance) data->SetTutorMainHome(1);
    StopCoroutine(tutorIE);
    if (panel) panel->SetActive(true);
    tutorIE = StartCoroutine(Tutor(this));
}

void TutorMainHome::StopTutor() {
    StopCoroutine(tutorIE);
    if (panel) panel->SetActive(false);
}

engine::Routine TutorMainHome::Tutor(TutorMainHome* self) {
    if (self->hand) self->hand->SetActive(false);
    if (self->btnMask) self->btnMask->interactable = false;
    if (self->mask) {
        engine::DOKill(self->mask->transform());
        self->mask->transform().SetLocalScale({kStartScale, kStartScale, 1});
        engine::DOScale(self->mask->transform(), self->oriSize, self->timeResize);
    }
    co_await engine::WaitForSeconds(self->timeResize);
    TutorHand::Reset(self->hand, self->handClick, self->oriScale);
    if (self->btnMask) self->btnMask->interactable = true;
    engine::Routine press = TutorHand::PressLoop(self->hand, self->handClick, self->oriScale, self->timeResize);
    co_await press;
}

TutorMainHome* TutorMainHome::Build(engine::GameObject* owner, engine::GameObject* home, engine::ui::Button* target) {
    if (!owner || !home) return nullptr;
    engine::GameObject* holder = HomeUi::Full(home, "tutorMainHome");
    holder->SetActive(false);
    engine::GameObject* panel = HomeUi::Full(holder, "tutorMainHome.panel");
    auto* targetRect = target ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
    const engine::Vec2 at = targetRect ? targetRect->anchoredPosition() : engine::Vec2{};
    // The picture is drawn at its own size: the node is as large as the dark disc.
    engine::GameObject* mask = HomeUi::Node(panel, "tutorMainHome.mask", HomeUi::CENTER,
                                            {2 * kDarkRadius, 2 * kDarkRadius}, at);
    // The dark part takes every tap; the opening holds the button that ends the guide.
    HomeUi::Img(mask, TutorHand::Spotlight(kHoleRadius, kDarkRadius, 60, engine::Color(0.02f, 0.05f, 0.12f, 0.72f)),
                true);
    engine::GameObject* hole = HomeUi::Node(mask, "tutorMainHome.btnMask", HomeUi::CENTER,
                                            {2 * kHoleRadius, 2 * kHoleRadius});
    HomeUi::Img(hole, {}, true, engine::Color(1, 1, 1, 0));
    auto* btnMask = hole->AddComponent<engine::ui::Button>();
    btnMask->pressedScale = 1;
    engine::GameObject* click = nullptr;
    engine::GameObject* hand = TutorHand::BuildHand(panel, "tutorMainHome.hand", &click);
    hand->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({at.x + 150, at.y - 60});
    hand->SetActive(false);

    auto* t = owner->AddComponent<TutorMainHome>();
    instace = t;
    t->panel = holder;
    t->mask = mask;
    t->hand = hand;
    t->handClick = click;
    t->btnMask = btnMask;
    t->target = target;
    t->oriScale = hand->transform().localScale();
    btnMask->AddListener([t] {
        t->StopTutor();
        if (t->target) t->target->Click();
    });
    return t;
}

}  // namespace reefbite
