#pragma once
// Tweens of a renderer's tint, in the style of the transform tweens in Tween.h: fades and colour
// changes of sprites (and of lines, particles or any other renderer, which share the tint).
//
//   DOFade(sprite, 0, 0.3f).OnComplete([g] { g->SetActive(false); });
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Renderer;

/// Tweens the tint's alpha to `to`.
TweenRef DOFade(Renderer& r, float to, float duration);
/// Tweens the whole tint, alpha included, to `to`.
TweenRef DOColor(Renderer& r, Color to, float duration);
/// Kills the tweens that target this renderer.
int DOKill(Renderer& r, bool complete = false);

}  // namespace engine
