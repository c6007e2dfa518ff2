#pragma once
// Plays named clips (UIAnimationLibrary) on its own UI object: Play(name) starts from the beginning,
// looping clips run until stopped, a clip that ends stays at its last frame. Runs in game time unless
// `unscaledTime` is set.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

struct UIAnimationClip;

class UIAnimation : public Component {
public:
    bool unscaledTime = false;
    /// Clip to play when the object is shown, if any.
    std::string playOnEnable;

    /// Starts `name` from its first frame. Unknown names are reported once and do nothing.
    void Play(const std::string& name);
    void Stop();
    bool IsPlaying() const { return clip_ != nullptr && playing_; }
    bool IsPlaying(const std::string& name) const;
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }

    /// Moves the clip on by dt seconds and applies it (Update does this each frame).
    void Advance(float dt);

    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    const UIAnimationClip* clip_ = nullptr;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    bool baseKnown_ = false;
    Vec2 basePos_{};
    Vec3 baseScale_{1, 1, 1};
    float baseRotation_ = 0;
};

}  // namespace engine::ui
