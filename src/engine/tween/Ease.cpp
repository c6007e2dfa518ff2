/*
 * Maps a progress value, clamped to 0..1, to an eased value through one formula per Ease. Evaluate
 * computes most curves directly and hands the bounce to Bounce and the four flash variants to
 * FlashEase, which differ only in the shape function they pass. Results are not confined to 0..1:
 * the back and elastic curves overshoot, and a flash with an even count ends at 0.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

// Four parabolas that meet at 1. Since 7.5625 is 2.75 squared, the first reaches 1 at t = 1/2.75;
// the others are centred on the shifted t and dip to 0.75, 0.9375 and 0.984375.
float Bounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Flash eases: the time is cut into `count` steps; odd steps rise 0 -> 1, even steps fall back, so an
// odd count ends at 1. `shape` gives the curve inside one step; a positive period dampens later steps.
template <class Shape>
float FlashEase(float t, float overshoot, float period, Shape shape) {
    // Without an explicit count (the back ease's default overshoot) a flash blinks three times.
    float count = std::fabs(overshoot - 1.70158f) < 1e-4f ? 3.0f : std::max(1.0f, std::round(overshoot));
    if (t <= 0) return 0;
    if (t >= 1) {
        int n = static_cast<int>(count);
        return n % 2 == 1 ? 1.0f : 0.0f;
    }
    // Rounding up gives a boundary to the step that ends there: with count 4, t = 0.25 is step 1
    // with local = 1. With count 3, t = 0.5 is step 2 with local = 0.5, so the value is falling.
    int step = static_cast<int>(std::ceil(t * count));
    if (step < 1) step = 1;
    float stepLen = 1.0f / count;
    float local = (t - stepLen * static_cast<float>(step - 1)) / stepLen;  // 0..1 inside the step
    bool rising = step % 2 == 1;
    float v = rising ? shape(local) : 1.0f - shape(local);
    if (period > 0) {
        // The first step keeps its full height. With count 4 and period 1 the steps are scaled by
        // 1, 0.75, 0.5 and 0.25.
        float damp = 1.0f - Mathf::Clamp01(period) * static_cast<float>(step - 1) / count;
        v *= damp;
    }
    return Mathf::Clamp01(v);
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    if (t <= 0) t = 0;
    if (t >= 1) t = 1;
    // Only the back eases use this default. The flash eases get the raw overshoot, where 0 gives a
    // single step.
    float s = overshoot > 0 ? overshoot : 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::InSine:
            return 1 - std::cos(t * PI / 2);
        case Ease::OutSine:
            return std::sin(t * PI / 2);
        case Ease::InOutSine:
            return -0.5f * (std::cos(PI * t) - 1);
        // Dips below 0 before rising: with the default overshoot, to about -0.1 near t = 0.42.
        // OutBack mirrors this and peaks near 1.1.
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would also shrink the overshoot; the larger factor
            // brings it back to about 0.1.
            float s2 = s * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
            u -= 2;
            return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
        }
        case Ease::OutBounce:
            return Bounce(t);
        case Ease::OutElastic: {
            // The formula gives about 1.0005 at t = 1, so the ends are returned exactly. In
            // between it passes 1, reaching about 1.35 at t = 0.15.
            if (t == 0 || t == 1) return t;
            float p = 0.3f;
            return std::pow(2.0f, -10 * t) * std::sin((t - p / 4) * (2 * PI) / p) + 1;
        }
        case Ease::Flash:
            return FlashEase(t, overshoot, period, [](float x) { return x; });
        case Ease::InFlash:
            return FlashEase(t, overshoot, period, [](float x) { return x * x; });
        case Ease::OutFlash:
            return FlashEase(t, overshoot, period, [](float x) { return 1 - (1 - x) * (1 - x); });
        case Ease::InOutFlash:
            return FlashEase(t, overshoot, period,
                             [](float x) { return x < 0.5f ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x); });
    }
    // A value with no case above is treated as linear.
    return t;
}

}  // namespace engine
