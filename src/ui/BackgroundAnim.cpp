#include "ui/BackgroundAnim.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace reefbite {

void BackgroundAnim::Awake() {
    for (FishBackground* f : fishes)
        if (f) f->gameObject()->SetActive(false);
    // A home built mirrored would send every fish tail first: turn them round.
    const engine::Affine2& xf = transform().localToWorld();
    const float len = std::sqrt(xf.a * xf.a + xf.b * xf.b);
    const engine::Vec2 right = len > 0 ? engine::Vec2{xf.a / len, xf.b / len} : engine::Vec2{1, 0};
    if ((right + engine::Vec2{1, 0}).SqrLength() < 1e-10f) {
        for (FishBackground* f : fishes)
            if (f) f->direction = f->direction == Direction::Left ? Direction::Right : Direction::Left;
    }
    engine::Debug::Log("background fish: the picture is " +
                       std::to_string(static_cast<int>(std::lround(BackgroundWidth()))) + " units wide");
}

void BackgroundAnim::Start() {
    started_ = true;
    if (isMoveFishes) MoveFishes();
}

void BackgroundAnim::OnEnable() {
    // Hiding the home stops its routines; they start again, without a jump, when it shows.
    if (started_ && isMoveFishes) MoveFishes();
}

void BackgroundAnim::MoveFishes() {
    for (engine::RoutineHandle& h : swims_) StopCoroutine(h);  // one swim per fish, ever
    swims_.clear();
    for (FishBackground* f : fishes) {
        if (!f) continue;
        f->gameObject()->SetActive(true);
        swims_.push_back(StartCoroutine(Swim(f)));
    }
}

float BackgroundAnim::BackgroundWidth() const {
    if (!background) return 0;
    if (auto* rt = background->GetComponent<engine::ui::RectTransform>()) return rt->rect().size.x;
    return 0;
}

engine::Routine BackgroundAnim::Swim(FishBackground* fish) {
    const engine::Ref<FishBackground> ref = fish->ref<FishBackground>();
    while (FishBackground* f = ref.get()) {
        // Read each frame: the picture is laid out after the first frame and again on a resize.
        const float end = 1.05f * BackgroundWidth();
        engine::Transform& t = f->transform();
        engine::Vec3 p = t.localPosition();
        const bool right = f->direction == Direction::Right;
        if (end > 0) {
            if (!f->placed) {
                p.x = right ? -end : end;
                f->placed = true;
            } else {
                p.x += (right ? 1.0f : -1.0f) * f->speed * engine::Time::Current().deltaTime;
                if (right && p.x >= end) p.x = -end;
                if (!right && p.x <= -end) p.x = end;
            }
            t.SetLocalPosition(p);
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace reefbite
