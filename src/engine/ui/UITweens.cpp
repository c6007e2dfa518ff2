/*
 * Builds tweens for UI values from a getter and a setter on the component. The lambdas hold a
 * plain pointer to it, so each tween passes through On, which ties it to the component and to its
 * object's token.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

namespace {
// Tweens on a component die with its object, like the transform tweens do.
TweenRef On(Component& c, TweenRef ref) {
    return ref.SetTarget(&c, c.gameObject() ? c.gameObject()->token() : nullptr);
}
}  // namespace

TweenRef DOFade(Graphic& g, float to, float duration) {
    Graphic* p = &g;
    // Touches alpha only, so the red, green and blue channels can be changed by other code while
    // the fade runs.
    return On(g,
              DOTween::To([p] { return p->color.a; }, [p](const float& a) { p->color.a = a; }, to, duration));
}

TweenRef DOFade(CanvasGroup& g, float to, float duration) {
    CanvasGroup* p = &g;
    return On(g, DOTween::To([p] { return p->alpha; }, [p](const float& a) { p->alpha = a; }, to, duration));
}

TweenRef DOColor(Graphic& g, Color to, float duration) {
    Graphic* p = &g;
    // Writes all four channels, alpha included, so a DOFade on the same graphic would compete with
    // it for alpha.
    return On(g, DOTween::To([p] { return p->color; }, [p](const Color& c) { p->color = c; }, to, duration));
}

TweenRef DOAnchorPos(RectTransform& r, Vec2 to, float duration) {
    RectTransform* p = &r;
    return On(r, DOTween::To([p] { return p->anchoredPosition(); },
                             [p](const Vec2& v) { p->SetAnchoredPosition(v); }, to, duration));
}

TweenRef DOAnchorPosX(RectTransform& r, float to, float duration) {
    RectTransform* p = &r;
    return On(r, DOTween::To([p] { return p->anchoredPosition().x; },
                             [p](const float& x) {
                                 // Reads y afresh at each step instead of keeping the starting
                                 // one, so an X and a Y tween can run on the same element
                                 // together.
                                 p->SetAnchoredPosition({x, p->anchoredPosition().y});
                             },
                             to, duration));
}

TweenRef DOAnchorPosY(RectTransform& r, float to, float duration) {
    RectTransform* p = &r;
    return On(r, DOTween::To([p] { return p->anchoredPosition().y; },
                             [p](const float& y) {
                                 p->SetAnchoredPosition({p->anchoredPosition().x, y});
                             },
                             to, duration));
}

TweenRef DOSizeDelta(RectTransform& r, Vec2 to, float duration) {
    RectTransform* p = &r;
    return On(
        r, DOTween::To([p] { return p->sizeDelta; }, [p](const Vec2& v) { p->sizeDelta = v; }, to, duration));
}

TweenRef DOValue(Slider& s, float to, float duration) {
    Slider* p = &s;
    // Goes through SetValue, so listeners run at each step that changes the value, and a target
    // beyond maxValue stops at maxValue.
    return On(s,
              DOTween::To([p] { return p->value(); }, [p](const float& v) { p->SetValue(v); }, to, duration));
}

}  // namespace engine::ui
