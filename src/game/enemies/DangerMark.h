#pragma once
// The mark over a fish that can eat the player: a jagged plate behind its points and an open-jaw
// badge beside them, pulsing slowly. It reads by shape and motion, not only by its red, so a player
// who cannot tell red from green still sees which fish to flee. A fish the player can eat carries
// none, and the mark goes the frame the player grows past it. The player can turn it off in the
// settings.
//
// It sits on the fish beside the points label and is drawn just under the label's text, around the
// box the text takes (one size on screen for the survival mode's "Level 3", the fish's size for
// points).
#include "engine/render/Renderer.h"

namespace reefbite {

class Enemy;

class DangerMark : public engine::Renderer {
public:
    /// One slow swell and back, seconds.
    static constexpr float PULSE_PERIOD = 1.6f;
    /// How far the plate swells at the top of a pulse (a fraction of its size).
    static constexpr float PULSE_SWELL = 0.08f;

    /// Whether the mark shows this frame (decided every frame, before drawing).
    bool IsShown() const { return shown_; }

    void Awake() override;
    void LateUpdate() override;
    void Draw(engine::DrawList& list) override;

private:
    /// Whether `fish` is a danger to the live player fish now, with the cue switched on.
    static bool Threatens(const Enemy& fish);
    Enemy* owner_ = nullptr;
    bool shown_ = false;
};

}  // namespace reefbite
