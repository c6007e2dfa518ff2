/*
 * Points a tapping hand at the marked fish of a level, one after another. Build puts the hand on
 * the overlay, Awake registers the component as PlayTutor::current, and each StartTutor call
 * advances to the next entry of listEnemies. The field pos holds the fish pointed at, and
 * LateUpdate reads it to keep the hand on a moving fish.
 */
#include "ui/Tutorial.h"

#include "services/analytics/Analytics.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/Enemy.h"
#include "game/play/PlayDisplay.h"
#include "ui/TutorHand.h"

namespace reefbite {

void Tutorial::Awake() {
    if (hand) oriScale = hand->transform().localScale();
    PlayTutor::current = this;
}

void Tutorial::OnDestroy() {
    if (PlayTutor::current == this) PlayTutor::current = nullptr;
}

bool Tutorial::IsShown() const {
    return overlay && overlay->activeSelf();
}

void Tutorial::StartTutor() {
    if (curEnemy > 0) {
        if (PlayDisplay* d = PlayDisplay::current) d->ShowLevelStats(true);
    } else if (PlayDisplay* d = PlayDisplay::current) {
        d->ShowLevelStats(false);  // the goal counters wait for the first fish
    }
    // curEnemy is the index of the next fish: with three entries, the first three calls point at
    // 0, 1 and 2, and the fourth finds 3 and ends the lesson.
    if (curEnemy >= static_cast<int>(listEnemies.size())) {
        // The last marked fish eaten: the lesson is learnt (a level without fish teaches nothing).
        if (curEnemy > 0 && hand && hand->activeSelf()) Analytics::EventTutorialComplete();
        StopCoroutine(tutorIE);
        if (hand) hand->SetActive(false);
        pos.reset();
        return;
    }
    if (curEnemy == 0) Analytics::EventTutorialBegin();
    engine::GameObject* fish = listEnemies[static_cast<size_t>(curEnemy)].get();
    pos = fish ? fish->ref() : engine::Ref<engine::GameObject>{};
    if (fish)
        if (Enemy* e = fish->GetComponent<Enemy>()) e->SetTutor(true);
    StopCoroutine(tutorIE);
    TutorHand::Reset(hand, handClick, oriScale);
    // Places the hand at the new fish at once, before the press loop starts, instead of at the
    // next frame.
    LateUpdate();
    tutorIE = StartCoroutine(TutorHand::PressLoop(hand, handClick, oriScale, 1.5f));
    ++curEnemy;
}

void Tutorial::StopTutor() {
    StopCoroutine(tutorIE);
}

void Tutorial::LateUpdate() {
    engine::GameObject* fish = pos.get();
    const engine::Camera* cam = engine::Camera::main();
    if (!fish || !cam || !hand || !overlay) return;
    auto* area = overlay->GetComponent<engine::ui::RectTransform>();
    auto* rt = hand->GetComponent<engine::ui::RectTransform>();
    if (!area || !rt) return;
    const engine::Vec3 p = fish->transform().position();
    const engine::Vec3 screen = cam->WorldToScreenPoint({p.x, p.y, 0});
    // The fingertip (the hand's top left) rests on the fish.
    const engine::Vec2 local = area->ScreenToLocal({screen.x, screen.y});
    rt->SetAnchoredPosition(local - TutorHand::FINGERTIP);
}

Tutorial* Tutorial::Build(engine::GameObject* holder, engine::GameObject* overlay) {
    if (!holder || !overlay) return nullptr;
    engine::GameObject* click = nullptr;
    engine::GameObject* hand = TutorHand::BuildHand(overlay, "tutorial.hand", &click);
    hand->SetActive(false);
    // The holder is off while the fields are set, so that Awake finds the hand and can take its
    // scale; with a null hand oriScale would stay at 1.
    holder->SetActive(false);
    auto* t = holder->AddComponent<Tutorial>();
    t->overlay = overlay;
    t->hand = hand;
    t->handClick = click;
    holder->SetActive(true);
    return t;
}

}  // namespace reefbite
