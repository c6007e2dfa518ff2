/*
 * Builds tint tweens from a getter and a setter lambda and files each under its renderer's
 * address, the key DOKill later passes to find them.
 */
#include "engine/render/SpriteTweens.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
TweenRef OnRenderer(Renderer& r, TweenRef ref) {
    // A renderer without a game object gives a null owner token.
    return ref.SetTarget(&r, r.gameObject() ? r.gameObject()->token() : nullptr);
}
}  // namespace

TweenRef DOFade(Renderer& r, float to, float duration) {
    // The lambdas keep this bare pointer and follow it on each call.
    Renderer* p = &r;
    return OnRenderer(
        r, DOTween::To([p] { return p->color.a; }, [p](const float& a) { p->color.a = a; }, to, duration));
}

TweenRef DOColor(Renderer& r, Color to, float duration) {
    Renderer* p = &r;
    return OnRenderer(
        r, DOTween::To([p] { return p->color; }, [p](const Color& c) { p->color = c; }, to, duration));
}

int DOKill(Renderer& r, bool complete) {
    return DOTween::Kill(&r, complete);
}

}  // namespace engine
