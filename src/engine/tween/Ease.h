#pragma once
// Easing curves: map normalised time t in [0, 1] to progress. Every ease is 0 at 0 and 1 at 1
// (back eases overshoot in between; flash eases blink `overshoot` times).

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

constexpr Ease DEFAULT_EASE = Ease::OutQuad;

/// `overshoot` is the back ease's overshoot (1.70158 when <= 0) or the flash count; `period` shapes
/// flashes: 0 keeps every flash full, > 0 dampens them towards the end.
float Evaluate(Ease ease, float t, float overshoot = 1.70158f, float period = 0.0f);

}  // namespace engine
