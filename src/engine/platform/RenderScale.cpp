/*
 * Fits the picture's pixel size to a budget, then shrinks or regrows it in steps by how long
 * frames take. Sizes are computed afresh on each call from the budget share times the current
 * step's factor. AddFrame and Pin only move the step, so the caller must ask for the backing again
 * afterwards.
 */
#include "engine/platform/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

double RenderScale::BudgetShare(PixelSize screen, PixelSize points, const Settings& settings) {
    const double w = std::max(1, screen.width), h = std::max(1, screen.height);
    double share = 1;
    if (settings.maxPixels > 0 && w * h > static_cast<double>(settings.maxPixels))
        share = std::sqrt(static_cast<double>(settings.maxPixels) / (w * h));
    // The tightest limit wins: 1170x2532 over 390x844 points gives 0.58 by area but 0.5 by
    // density, so 585x1266.
    if (settings.maxPixelsPerPoint > 0 && points.width > 0 && points.height > 0)
        share = std::min({share, settings.maxPixelsPerPoint * points.width / w,
                          settings.maxPixelsPerPoint * points.height / h});
    return share;
}

namespace {
PixelSize Part(PixelSize screen, double share) {
    // The tiny addition keeps a product rounded just under a whole number from losing a pixel.
    return {std::max(1, static_cast<int>(std::floor(screen.width * share + 1e-9))),
            std::max(1, static_cast<int>(std::floor(screen.height * share + 1e-9)))};
}
}  // namespace

PixelSize RenderScale::Budget(PixelSize screen, PixelSize points, const Settings& settings) {
    return Part(screen, BudgetShare(screen, points, settings));
}

double RenderScale::Share(PixelSize screen, PixelSize points) const {
    return BudgetShare(screen, points, settings_) * factor();
}

PixelSize RenderScale::Backing(PixelSize screen, PixelSize points) const {
    return Part(screen, Share(screen, points));
}

void RenderScale::Pin(int step) {
    pinned_ = step >= 0;
    if (pinned_) step_ = std::min(step, kStepCount - 1);
    windowStart_ = -1;
    wantDown_ = false;
    calmSeconds_ = 0;
}

bool RenderScale::Change(int by) {
    step_ += by;
    ++changes_;
    calmSeconds_ = 0;
    wantDown_ = false;
    // With the defaults the wait goes 5, 10, 20, 40, 80 and never shrinks again.
    if (by > 0 && lastWasClimb_)  // the last climb was too much: wait longer before the next
        climbWait_ = std::min(climbWait_ * 2, settings_.longestClimbWaitSeconds);
    lastWasClimb_ = by < 0;
    return true;
}

bool RenderScale::AddFrame(double workMs, double now, bool touching) {
    if (pinned_) return false;
    if (climbWait_ < 0) climbWait_ = settings_.climbAfterSeconds;
    if (windowStart_ < 0) windowStart_ = now;
    ++frames_;
    if (workMs > settings_.frameBudgetMs) ++overBudget_;
    const double length = now - windowStart_;
    if (length >= settings_.windowSeconds) {
        const double over = static_cast<double>(overBudget_) / frames_;
        // Lighter windows leave a waiting drop in place, so it survives a long touch.
        if (over >= 0.5) wantDown_ = step_ + 1 < kStepCount;
        // Of 60 frames, one over budget stays calm; two restart the count.
        calmSeconds_ = over <= 0.02 ? calmSeconds_ + length : 0;
        windowStart_ = now;
        frames_ = overBudget_ = 0;
    }
    if (touching) return false;  // a waiting change happens once the touch is let go
    if (wantDown_) return Change(+1);
    if (step_ > 0 && calmSeconds_ >= climbWait_) return Change(-1);
    return false;
}

}  // namespace engine
