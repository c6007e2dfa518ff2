#include "game/items/BlastWave.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"

namespace reefbite {

void BlastWave::Awake() {
    lineRenderer = GetComponent<engine::LineRenderer>();
    if (!lineRenderer) return;
    lineRenderer->useWorldSpace = false;
    lineRenderer->SetPositionCount(std::max(pointsCount, 1) + 1);
}

void BlastWave::OnEnable() {
    Blast();
}

void BlastWave::Blast() {
    // Ends a run still in progress, so that two routines never draw on the same line.
    StopCoroutine(blastIE_);
    blastIE_ = StartCoroutine(blast());
}

engine::Routine BlastWave::blast() {
    // The ring grows `speed` world units a game second from nothing, at any frame rate, and goes one
    // frame after it reaches its largest radius.
    float r = 0;
    radius_ = 0;
    Draw(r);
    while (true) {
        co_await engine::NextFrame();
        if (r >= maxRadius) {
            gameObject()->SetActive(false);
            co_return;
        }
        r = std::min(maxRadius, r + engine::Time::Current().deltaTime * speed);
        Draw(r);
    }
}

void BlastWave::Draw(float r) {
    radius_ = r;
    if (!lineRenderer) return;
    const int n = std::max(pointsCount, 1);
    if (lineRenderer->positionCount() != n + 1) lineRenderer->SetPositionCount(n + 1);
    constexpr float DEG = 3.14159265358979f / 180.0f;
    for (int i = 0; i <= n; ++i) {
        // The last point lands on the first and closes the ring.
        const float a = static_cast<float>(i % n) * 360.0f / static_cast<float>(n) * DEG;
        lineRenderer->SetPosition(i, {std::sin(a) * r, std::cos(a) * r, 0});
    }
    // With maxRadius 3 and startWidth 0.3, a radius of 1.5 gives width 0.15. The last step can
    // overshoot maxRadius; the clamp then keeps the width at 0.
    const float left = maxRadius > 0 ? std::clamp(1 - r / maxRadius, 0.0f, 1.0f) : 0.0f;
    lineRenderer->widthMultiplier = startWidth * left;
}

}  // namespace reefbite
