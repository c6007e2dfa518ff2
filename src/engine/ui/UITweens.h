#pragma once
// Tweens of UI values, in the style of the engine's transform tweens. Scale, rotation and local moves
// of UI objects use the transform tweens (DOScale, DORotate, DOLocalMove) as they stand.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;

TweenRef DOFade(Graphic& g, float to, float duration);
TweenRef DOFade(CanvasGroup& g, float to, float duration);
TweenRef DOColor(Graphic& g, Color to, float duration);
TweenRef DOAnchorPos(RectTransform& r, Vec2 to, float duration);
TweenRef DOAnchorPosX(RectTransform& r, float to, float duration);
TweenRef DOAnchorPosY(RectTransform& r, float to, float duration);
TweenRef DOSizeDelta(RectTransform& r, Vec2 to, float duration);
/// Slider value.
TweenRef DOValue(Slider& s, float to, float duration);

}  // namespace engine::ui
